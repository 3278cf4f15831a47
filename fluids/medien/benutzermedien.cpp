#include "fluids/medien/benutzermedien.h"

#include "fluids/medien/mediennamen.h"
#include "fluids/medien/medienordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace medien {

namespace {

double zahlText(QStringView text, bool* ok)
{
    QString t = text.trimmed().toString();
    t.replace(u',', u'.');
    return t.toDouble(ok);
}

double feld(const QXmlStreamAttributes& a, const char* name)
{
    bool ok = false;
    const double x = zahlText(a.value(QLatin1StringView(name)), &ok);
    return ok && std::isfinite(x) ? x : 0.0;
}

fluids::BenutzerZeile zeileLesen(const QXmlStreamAttributes& a)
{
    fluids::BenutzerZeile z;
    z.T = feld(a, "T");
    z.P = feld(a, "P");
    const double phase = feld(a, "Phase");
    z.Phase = phase == 1 ? 1 : (phase == 0 ? 0 : 2);
    z.Pv = feld(a, "Pv");
    z.Rho = feld(a, "Rho");
    z.DynVisc = feld(a, "DynVisc");
    z.Gamma = feld(a, "Gamma");
    z.H = feld(a, "H");
    return z;
}

QString zahlSchreiben(double x)
{
    return QString::number(x, 'g', 17);
}

const char* const kFelder[][2] = {{"T", "r8"},     {"P", "r8"},       {"Phase", "i4"}, {"Pv", "r8"},
                                  {"Rho", "r8"},   {"DynVisc", "r8"}, {"Gamma", "r8"}, {"H", "r8"}};

} // namespace

QString BenutzerMediumDatei::Parameter(const QString& name) const
{
    for (const auto& p : parameter)
        if (p.first == name)
            return p.second;
    return {};
}

bool BenutzerMediumDatei::HatParameter(const QString& name) const
{
    for (const auto& p : parameter)
        if (p.first == name)
            return true;
    return false;
}

bool BenutzerMediumLesen(const QString& pfad, BenutzerMediumDatei& datei, QString* fehler)
{
    auto fehlschlag = [&](const QString& grund) {
        if (fehler)
            *fehler = pfad + QStringLiteral(": ") + grund;
        return false;
    };
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return fehlschlag(f.errorString());
    if (f.size() > kBenutzerDateiHoechstens)
        return fehlschlag(QStringLiteral("file too large for a user medium"));

    BenutzerMediumDatei neu;
    QXmlStreamReader xml(&f);
    bool paket = false, zeilenTeil = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t != QXmlStreamReader::StartElement) {
            if (t == QXmlStreamReader::EndElement && xml.name() == u"ROWDATA")
                zeilenTeil = false;
            continue;
        }
        const QStringView name = xml.name();
        if (!paket) {
            if (name != u"DATAPACKET")
                return fehlschlag(QStringLiteral("not a user-medium table"));
            paket = true;
        } else if (name == u"PARAMS") {
            // A name given again (a second PARAMS element) is ignored: the
            // first value is the one read by name, and the file written back
            // holds one PARAMS element, where a name may stand only once.
            for (const QXmlStreamAttribute& a : xml.attributes())
                if (!neu.HatParameter(a.name().toString()))
                    neu.parameter.append({a.name().toString(), a.value().toString()});
        } else if (name == u"ROWDATA") {
            zeilenTeil = true;
        } else if (name == u"ROW" && zeilenTeil) {
            if (int(neu.zeilen.size()) >= kBenutzerZeilenHoechstens)
                return fehlschlag(QStringLiteral("more than %1 rows").arg(kBenutzerZeilenHoechstens));
            neu.zeilen.push_back(zeileLesen(xml.attributes()));
        }
    }
    if (xml.hasError())
        return fehlschlag(QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString()));
    if (!paket)
        return fehlschlag(QStringLiteral("not a user-medium table"));
    datei = std::move(neu);
    return true;
}

bool BenutzerMediumSchreiben(const QString& pfad, const BenutzerMediumDatei& datei, QString* fehler)
{
    QSaveFile f(pfad);
    if (!f.open(QIODevice::WriteOnly)) {
        if (fehler)
            *fehler = pfad + QStringLiteral(": ") + f.errorString();
        return false;
    }
    QXmlStreamWriter xml(&f);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    for (const auto& fd : kFelder) {
        xml.writeEmptyElement(QStringLiteral("FIELD"));
        xml.writeAttribute(QStringLiteral("attrname"), QLatin1StringView(fd[0]));
        xml.writeAttribute(QStringLiteral("fieldtype"), QLatin1StringView(fd[1]));
    }
    xml.writeEndElement();
    xml.writeEmptyElement(QStringLiteral("PARAMS"));
    for (const auto& p : datei.parameter)
        xml.writeAttribute(p.first, p.second);
    xml.writeEndElement(); // METADATA
    xml.writeStartElement(QStringLiteral("ROWDATA"));
    for (const fluids::BenutzerZeile& z : datei.zeilen) {
        xml.writeEmptyElement(QStringLiteral("ROW"));
        auto wert = [&](const char* name, double x) {
            if (x != 0)
                xml.writeAttribute(QLatin1StringView(name), zahlSchreiben(x));
        };
        wert("T", z.T);
        wert("P", z.P);
        if (z.Phase != 0)
            xml.writeAttribute(QStringLiteral("Phase"), QString::number(z.Phase));
        wert("Pv", z.Pv);
        wert("Rho", z.Rho);
        wert("DynVisc", z.DynVisc);
        wert("Gamma", z.Gamma);
        wert("H", z.H);
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    if (xml.hasError() || !f.commit()) {
        if (fehler)
            *fehler = pfad + QStringLiteral(": ") + (f.errorString().isEmpty() ? QStringLiteral("write failed") : f.errorString());
        return false;
    }
    return true;
}

double ReadUserParam(const BenutzerMediumDatei& datei, const QString& name)
{
    if (!datei.HatParameter(name))
        return -1;
    bool ok = false;
    const double x = zahlText(datei.Parameter(name), &ok);
    return ok && std::isfinite(x) ? x : -1;
}

QString BenutzerMediumPfad(const QString& name)
{
    if (!IstReinerDateiname(name))
        return {};
    const MedienOrdner o = AktuelleMedienOrdner();
    const QString datei = name + QStringLiteral(".XML");
    QString pfad = DateiOhneFall(o.vorlagen, QStringLiteral("MediaData/") + datei);
    if (pfad.isEmpty())
        pfad = DateiOhneFall(o.programm, QStringLiteral("db/MediaData/") + datei);
    return pfad;
}

void BenutzerMediumEinrichten(fluids::MedConstData& d, BenutzerMediumDatei datei)
{
    d.Pc = ReadUserParam(datei, QStringLiteral("Pc"));
    d.Tc = ReadUserParam(datei, QStringLiteral("Tc"));
    d.Omega = ReadUserParam(datei, QStringLiteral("acentric"));
    d.Zc = ReadUserParam(datei, QStringLiteral("Zc"));
    d.M = ReadUserParam(datei, QStringLiteral("Mmol"));
    // The editor writes the formula as Formula; older files have Formel.
    const QString formel = datei.HatParameter(QStringLiteral("Formel")) ? datei.Parameter(QStringLiteral("Formel"))
                                                                         : datei.Parameter(QStringLiteral("Formula"));
    d.Formel = formel.trimmed().toStdString();
    const double approx = ReadUserParam(datei, QStringLiteral("Approx"));
    d.Approx = approx >= 0 && approx <= 2 ? int(approx) : fluids::kApproxInterpolation;
    fluids::BenutzerTabellenAufbauen(d, std::move(datei.zeilen));
}

QString LoadUserMedium(fluids::MedConstData& d)
{
    const QString name = QString::fromStdString(d.Name);
    if (!IstReinerDateiname(name))
        return QStringLiteral("\"%1\" is no medium file name").arg(name);
    const QString pfad = BenutzerMediumPfad(name);
    if (pfad.isEmpty())
        return {};
    BenutzerMediumDatei datei;
    QString fehler;
    if (!BenutzerMediumLesen(pfad, datei, &fehler))
        return fehler;
    BenutzerMediumEinrichten(d, std::move(datei));
    return {};
}

void ListUserMedia(MediumListe& liste, bool zuerstEntfernen)
{
    if (zuerstEntfernen)
        liste.EntferneNummer(kBenutzerMediumNummer);
    const MedienOrdner o = AktuelleMedienOrdner();
    for (const QString& ordner : {DateiOhneFall(o.programm, QStringLiteral("db/MediaData")),
                                  DateiOhneFall(o.vorlagen, QStringLiteral("MediaData"))}) {
        if (ordner.isEmpty())
            continue;
        const QFileInfoList dateien = QDir(ordner).entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo& fi : dateien) {
            const QString name = fi.fileName();
            const qsizetype punkt = name.lastIndexOf(u'.');
            if (punkt <= 0 || !name.mid(punkt).toUpper().startsWith(QStringLiteral(".XML")))
                continue;
            liste.Add(name.left(punkt), kBenutzerMediumNummer);
        }
    }
}

} // namespace medien
