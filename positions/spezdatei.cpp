// The specification text file's lines from plain values.
#include "positions/spezdatei.h"

#include "fields/numtext.h"
#include "fields/zahltexte.h"
#include "platform/cp1252.h"

#include <QStringList>

namespace positions {

namespace {

// A text between double quotes. The other tool reads up to the next quote
// and one line per value: inner quotes become "'" and line breaks blanks.
QString zitiert(QString text)
{
    text.replace(u'"', u'\'');
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return u'"' + text + u'"';
}

// The shortest general form of a number (up to 15 significant digits).
QString kurz(double x)
{
    return fields::FloatToGeneralText(x, 15, u'.');
}

// Body style of the valve kind: 0 for kinds the file has no code for.
int bauform(const QString& art)
{
    if (art == u"durchgang")
        return 1;
    if (art == u"eck")
        return 2;
    if (art == u"dreiwege")
        return 4;
    return 0;
}

int richtung(const QString& art, const QString& fdir)
{
    const bool fto = fdir == u"FTO";
    const bool ftc = fdir == u"FTC";
    if (!fto && !ftc)
        return 0;
    if (art == u"durchgang")
        return fto ? 1 : 2;
    if (art == u"eck")
        return fto ? 1 : 5;
    if (art == u"dreiwege")
        return fto ? 3 : 4;
    return 0;
}

int sitzdichtung(const QString& code)
{
    if (code == u"metallisch")
        return 0;
    if (code == u"weichd.")
        return 1;
    if (code == u"eingeschl.")
        return 2;
    return -1;
}

int entlastung(const QString& code)
{
    if (code == u"ohne")
        return 0;
    if (code == u"PTFE" || code == u"Graphit")
        return 1;
    return -1;
}

} // namespace

QByteArray SpezifikationsText(const Spezifikation& s)
{
    // The number helpers write the program's decimal sign: "." while the
    // lines are made, the user's sign again afterwards.
    const fields::DecimalSeparatorScope punkt(u'.');
    QStringList z;
    z << QStringLiteral("\"\"") << zitiert(s.posNr) << zitiert(s.messNr)
      << zitiert(QStringLiteral("TYP ") + s.typ_v);
    if (const int b = bauform(s.ventilart)) {
        z << QString::number(b);
        if (const int r = richtung(s.ventilart, s.fdirection_v))
            z << QString::number(r);
    }
    QString dn = s.nennweite;
    if (dn.endsWith(u'"'))
        dn.chop(1);
    z << zitiert(QStringLiteral("DN ") + dn) << zitiert(s.pnBeschriftung + u' ' + s.pnWert) << zitiert(s.werkstoff);
    if (const int d = sitzdichtung(s.sealing_v); d >= 0)
        z << QString::number(d);
    if (const int e = entlastung(s.balanced_v); e >= 0)
        z << QString::number(e);
    const QString kvs = kurz(fields::ParseFloatText(s.kvs_v));
    z << kvs << zitiert(s.noisred_v) << zitiert(s.packing_v);
    z << (s.bonnet_v == u"Balgteil" ? QStringLiteral("1") : QStringLiteral("0"))
      << (s.bonnet_v == u"Isoteil" ? QStringLiteral("1") : QStringLiteral("0"));
    z << fields::FormatiereGrob(s.schallpegel) << fields::FormatiereGrob(s.eintrittstemperatur)
      << fields::FormatiereGrob(s.t1max) << fields::FormatiereGrob(s.membranflaeche);
    z << (s.failsafe_v == u"einfahrend" ? QStringLiteral("1") : QStringLiteral("0"));
    for (double v : {s.federbereichAnfang, s.federbereichEnde, s.zuluftdruck, s.hub, s.p1max})
        z << fields::FormatiereZweiDezimal(v);
    z << zitiert(s.medium) << zitiert(s.leakage_v);
    z << zitiert(kvs + u'/' + kurz(fields::ParseFloatText(s.cvText)));
    QString text = z.join(QStringLiteral("\r\n"));
    text += QStringLiteral("\r\n");
    return platform::toCp1252(text);
}

QString SpezifikationsDateiname(const QString& positionsdatei)
{
    const qsizetype punkt = positionsdatei.lastIndexOf(u'.');
    if (punkt < 0 || punkt < positionsdatei.lastIndexOf(u'/'))
        return positionsdatei;
    return positionsdatei.left(punkt);
}

} // namespace positions
