#include "fluids/medien/mediennamen.h"

#include "fields/referenzdb.h"
#include "fluids/medien/benutzermedien.h"
#include "fluids/medien/bibliothek.h"
#include "fluids/medien/medienordner.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "sprache/sprache.h"

#include <algorithm>
#include <exception>

namespace medien {

QStringList Mediennamen;
MediumListe Mediumliste;
QString MedLastUsed;

const AlterMediumName kAlteMediumNamen[49] = {
    {"Aceton", 455},        {"Acetylen", 416},      {"Aethan", 401},         {"Aethylen", 496},
    {"Ammoniak", 404},      {"Anilin", 409},        {"Argon", 425},          {"Benzin", -1},
    {"Benzol", 402},        {"Butan", 422},         {"Butylen", 428},        {"Chlor", 418},
    {"Chlorwasserst.", 429}, {"Cyanwasserst.", 432}, {"Cyclopropan", 415},   {"Dichlormethan", 407},
    {"Dicyan", 435},        {"Essigsaeure", 417},   {"Ethylenoxid", 489},    {"Fluor", 411},
    {"Fluorbenzol", 410},   {"Freon 22", 1393},     {"H2S", 453},            {"Helium", 426},
    {"Hexan", 420},         {"Isobutan", 414},      {"Isobuten", 806},       {"Kohlendioxid", 558},
    {"Kohlenoxid", 438},    {"Methan", 406},        {"Methylalkohol", 433},  {"Methylchlorid", 431},
    {"n-Butan", 611},       {"Neon", 424},          {"Nirtrobenzol", 443},   {"Pentan", 421},
    {"Propan", 400},        {"Propen", 423},        {"Propylen", 413},       {"Sauerstoff", 412},
    {"Schwefeldioxid", 408}, {"Stickstoff", 403},   {"Stickstoffdiox.", 405}, {"Vinylchlorid", 442},
    {"Wasserstoff", 427},   {"Xylol", 440},         {"Wasser", 419},         {"Wasserdampf", 439},
    {"Luft", 434},
};

namespace {

constexpr int kStandardMedien = 46;
constexpr int kErsterName = 400;

bool vor(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

QString master(const QString& ordner)
{
    return ordner.isEmpty() ? QString() : sprache::findLanguageFile(ordner, QStringLiteral("MedE1.spr"));
}

} // namespace

// --- MediumListe ---------------------------------------------------------------

void MediumListe::Add(const QString& name, int nummer)
{
    if (!sortiert) {
        eintraege_.push_back({name, nummer});
        return;
    }
    const auto pos = std::upper_bound(eintraege_.begin(), eintraege_.end(), name,
                                      [](const QString& n, const Eintrag& e) { return vor(n, e.name); });
    eintraege_.insert(pos, {name, nummer});
}

void MediumListe::Insert(int index, const QString& name, int nummer)
{
    index = std::clamp(index, 0, Count());
    eintraege_.insert(eintraege_.begin() + index, {name, nummer});
}

void MediumListe::EntferneNummer(int nummer)
{
    std::erase_if(eintraege_, [nummer](const Eintrag& e) { return e.nummer == nummer; });
}

QStringList MediumListe::Namen() const
{
    QStringList l;
    for (const Eintrag& e : eintraege_)
        l << e.name;
    return l;
}

int MediumListe::IndexVonNummer(int nummer) const
{
    for (int i = 0; i < Count(); ++i)
        if (eintraege_[std::size_t(i)].nummer == nummer)
            return i;
    return -1;
}

// --- names ---------------------------------------------------------------------

bool MediumIdOfOldName(const QString& name, int& nummer)
{
    const QString n = name.trimmed();
    for (const AlterMediumName& a : kAlteMediumNamen) {
        if (n.compare(QLatin1StringView(a.name), Qt::CaseInsensitive) == 0) {
            nummer = a.nummer;
            return true;
        }
    }
    return false;
}

QString StandardLetzteMedien()
{
    QString s;
    for (int i = kStandardMedien - 1; i >= 0; --i)
        s += QString::number(kAlteMediumNamen[i].nummer) + u',';
    return s;
}

void AddBasicMedia(MediumListe& liste)
{
    for (int i = 0; i < 3; ++i)
        liste.Insert(i, fields::DbSprachText(532 + i), i);
}

void LoadMediumNames(const QString& code)
{
    try {
        const QString ordner = AktuelleMedienOrdner().sprache;
        const QString masterDatei = master(ordner);
        // The user's own copy of a file first (the translation editor's).
        QString datei = ordner.isEmpty()
                            ? QString()
                            : sprache::findLanguageFile(ordner, QStringLiteral("Med") + code + QStringLiteral(".spr"));
        if (datei.isEmpty())
            datei = masterDatei;
        if (datei.isEmpty())
            throw sprache::SprachDateiFehler("MedE1.spr: file not found");
        QStringList namen;
        sprache::SprachDateiLaden(namen, datei);
        if (datei != masterDatei && !masterDatei.isEmpty()) {
            QStringList m;
            sprache::SprachDateiLaden(m, masterDatei);
            for (qsizetype i = 2; i < m.size(); ++i) {
                if (i >= namen.size())
                    namen.append(m[i]);
                else if (m[i].isEmpty())
                    namen[i].clear(); // the master has dropped this number
                else if (namen[i].isEmpty())
                    namen[i] = m[i];
            }
        }
        Mediennamen = namen.mid(2);

        Mediumliste.Clear();
        Mediumliste.sortiert = true;
        ListLibraryMedia(Mediumliste);
        MedLastUsed = platform::ReadSettingString(QStringLiteral("Eigenschaften"), QStringLiteral("MedLastUsed"), {});
        if (MedLastUsed.isEmpty())
            MedLastUsed = StandardLetzteMedien();
        for (const QString& teil : MedLastUsed.split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int n = teil.trimmed().toInt(&ok);
            // A number whose line is empty has no medium any more.
            if (ok && n - kErsterName >= 0 && n - kErsterName < Mediennamen.size() &&
                !Mediennamen[n - kErsterName].isEmpty())
                Mediumliste.Add(Mediennamen[n - kErsterName], n);
        }
        ListUserMedia(Mediumliste, false);
        Mediumliste.sortiert = false;
        AddBasicMedia(Mediumliste);
        Mediumliste.Add(QStringLiteral("..."), kKeinMediumNummer);
    } catch (const std::exception&) {
        Mediumliste.sortiert = false;
        platform::messageDlg(QStringLiteral("Mediumdatabase Error (mednames)"), platform::MsgKind::Error,
                             platform::mbOK, 0);
    }
}

void RememberMediumUsed(int nummer, const QString& name)
{
    if (!(nummer > 2 && nummer < 20000))
        return;
    const QString zahl = QString::number(nummer);
    QString liste = u',' + MedLastUsed;
    const QString suche = u',' + zahl + u',';
    const qsizetype i = liste.indexOf(suche);
    if (i < 0)
        Mediumliste.Insert(Mediumliste.Count() - 1, name, nummer);
    else
        liste.remove(i, suche.size() - 1);
    liste = zahl + liste; // liste keeps its leading comma
    // At most 46 numbers: cut after the 46th comma.
    int kommas = 0;
    for (qsizetype k = 0; k < liste.size(); ++k) {
        if (liste[k] == u',' && ++kommas == kLetzteMedienHoechstens) {
            liste.truncate(k + 1);
            break;
        }
    }
    MedLastUsed = liste;
    // The user's choice stands even when the store cannot keep it.
    platform::SchreibeEinstellungText(QStringLiteral("Eigenschaften"), QStringLiteral("MedLastUsed"), MedLastUsed);
}

QString MediumDisplayName(int nummer, const QString& name)
{
    if (nummer > 2 && nummer < 50) {
        int neu = 0;
        if (MediumIdOfOldName(name, neu))
            nummer = neu;
    }
    if (nummer >= 0 && nummer <= 2)
        return nummer < Mediumliste.Count() ? Mediumliste[nummer].name : name;
    if (nummer >= kErsterName && nummer - kErsterName < Mediennamen.size())
        return Mediennamen[nummer - kErsterName];
    return name;
}

int LanguageIndexOfCode(const QString& code, const QStringList& codes)
{
    const QString kurz = code.left(2);
    for (int i = 0; i < codes.size() && i < 15; ++i)
        if (codes[i].left(2).compare(kurz, Qt::CaseInsensitive) == 0 && !kurz.isEmpty())
            return i + 1;
    return -1;
}

} // namespace medien
