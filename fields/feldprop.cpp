#include "fields/feldprop.h"

#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "platform/dao.h"
#include "platform/dialogs.h"

using platform::Variant;

namespace fields {

std::vector<TFeldProp> FeldPropListe;
std::vector<TNieImmer> NieImmerListe;

namespace {

QString textSpalte(platform::DAORecordset& rs, int i)
{
    QString t;
    FeldTextLesen(rs, i, t);
    return t;
}

std::int32_t zahlSpalte(platform::DAORecordset& rs, int i)
{
    try {
        const Variant v = rs.GetCollect(Variant(i));
        if (v.isNumber() || v.kind() == Variant::Kind::Boolean)
            return std::int32_t(v.toInt());
        if (v.kind() == Variant::Kind::Text) {
            bool ok = false;
            const int n = v.text().trimmed().toInt(&ok);
            return ok ? n : 0;
        }
    } catch (const platform::EDAOError&) {
    }
    return 0;
}

} // namespace

void FeldPropLaden()
{
    std::vector<TFeldProp> neu;
    neu.reserve(kFeldPropMaxZeilen);
    bool zuViele = false;
    DatensaetzeLesen(QStringLiteral("FeldProp"), [&](platform::DAORecordset& rs) {
        if (int(neu.size()) == kFeldPropMaxZeilen) {
            zuViele = true;
            return false;
        }
        TFeldProp p;
        p.Schluessel = textSpalte(rs, 1);
        p.Eigenlistenquelle = textSpalte(rs, 4);
        p.Listenbezug = zahlSpalte(rs, 5);
        p.Beschriftung = zahlSpalte(rs, 6);
        p.Namenstext = zahlSpalte(rs, 7);
        p.Hinweistext = zahlSpalte(rs, 9);
        p.Hilfekontext = zahlSpalte(rs, 10);
        p.Flags = zahlSpalte(rs, 11);
        neu.push_back(std::move(p));
        return true;
    });
    FeldPropListe = std::move(neu);
    NieImmerListe.assign(FeldPropListe.size(), nix);
    if (zuViele)
        platform::messageDlg(QStringLiteral("The field property table FeldProp holds more than %1 rows. Only the "
                                            "first %1 rows (field numbers 0 to %2) are used.")
                                 .arg(kFeldPropMaxZeilen)
                                 .arg(kFeldPropMaxZeilen - 1),
                             platform::MsgKind::Error, platform::mbOK);
}

const TFeldProp* FeldPropVon(int n)
{
    if (n <= 0 || n >= int(FeldPropListe.size()))
        return nullptr;
    return &FeldPropListe[std::size_t(n)];
}

QString FeldSchluessel(int n)
{
    const TFeldProp* p = FeldPropVon(n);
    return p ? HoleTeilString(p->Schluessel, u';', 1) : QString();
}

QString EinheitSchluessel(const TFeldProp& p)
{
    const QString e = HoleTeilString(p.Schluessel, u';', 2);
    return e.isEmpty() ? HoleTeilString(p.Schluessel, u';', 1) + QStringLiteral("_ui") : e;
}

} // namespace fields
