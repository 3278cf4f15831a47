// One project-table row written into the exchange table.
#include "fields/feldnummern.h"
#include "fields/feldprop.h"
#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "platform/dao.h"
#include "platform/dialogs.h"
#include "positions/ansichtsfelder.h"
#include "positions/austausch_intern.h"
#include "positions/projekttabelle.h"

#include <algorithm>
#include <cmath>

namespace positions {

namespace {

// The short names of the valve kinds, by their index.
const char* const kExportKuerzel[13] = {"SS", "AV", "3M", "SOV", "SOV", "SS", "SS",
                                        "mikro", "SBV", "BV", "RV", "-", "-"};

// A name inside brackets of the query: the engines know no escape for "]".
bool klammerbar(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'[') && !name.contains(u']');
}

// A plain number in either decimal sign that a new dBase number column
// holds without loss of the digits a sheet shows.
bool alsZahl(const QString& text, double& zahl)
{
    double z = 0;
    if (!fields::TextToFloat(text, u'.', z) && !fields::TextToFloat(text, u',', z))
        return false;
    const double betrag = std::fabs(z);
    if (betrag >= 1e9 || (betrag != 0 && betrag < 1e-4))
        return false;
    zahl = z;
    return true;
}

QString ohneFuehrendeLeerzeichen(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    return s.mid(i);
}

} // namespace

void TImportExport::ExportSatzOeffnen()
{
    // The newest record of a key comes first when the table has the sort
    // column, so that a revision updates that one.
    QString abfrage = tabellenname_;
    if (klammerbar(tabellenname_)) {
        abfrage = QStringLiteral("SELECT * FROM [") + tabellenname_ + u']';
        if (klammerbar(sortierspalte_) && IndexOhneFall(zielspalten_, sortierspalte_) >= 0)
            abfrage += QStringLiteral(" ORDER BY [") + sortierspalte_ + QStringLiteral("] DESC");
    }
    try {
        satz_ = datenbank_->OpenRecordset(abfrage, platform::dbOpenDynaset, platform::DAOEmptyParam);
        // What each text column holds, so that a longer value is cut to
        // it, never left out.
        zielbreiten_.assign(std::size_t(zielspalten_.size()), 0);
        platform::DAOFields& felder = satz_->GetFields();
        for (int i = 0; i < felder.GetCount() && i < zielspalten_.size(); ++i) {
            const auto feld = felder.GetItem(platform::Variant(i));
            if (feld->GetType() == platform::dbText)
                zielbreiten_[std::size_t(i)] = std::max(0, int(feld->GetSize()));
        }
    } catch (const platform::EDAOError&) {
        satz_.reset();
        fields::DAOFehlerMelden();
        abbruch_ = true;
    }
}

void TImportExport::ExportZeileLaden(int linie)
{
    zeile_ = linie == tabelle_.AktuellerIndex() ? tabelle_.AktuelleZeile().Zellen()
                                                 : SptZellenLesen(tabelle_.Zeilen().at(linie));
    KontextSetzen();
}

bool TImportExport::ExportWert(const Austauschspalte& s, QString& wert)
{
    wert.clear();
    if (s.tabspalte < 0)
        return BerechneterWert(s.name, wert);
    // A medium is shown by its number, which the row keeps beside the name
    // as the table view offers it: a medium of an older file then goes out
    // under the name this program knows it by.
    kontext_->Umwandlung.zusatzwert =
        s.feld->Feldnummer == fields::feld::kMedium ? Wert(QStringLiteral("header\\med_index")) : QString();
    s.feld->SPTTextToView(zeile_.value(s.tabspalte), wert);
    if (s.gruppe >= 0) {
        const Wertgruppe& g = gruppen_[std::size_t(s.gruppe)];
        const int i = IndexOhneFall(g.programmwerte, wert);
        if (i >= 0)
            wert = g.fremdwerte.value(i);
    }
    return true;
}

std::vector<int> TImportExport::LaengsteWerte()
{
    std::vector<int> laengste(std::size_t(zielspalten_.size()), 0);
    for (int linie = 2; linie < tabelle_.Count(); ++linie) {
        ExportZeileLaden(linie);
        for (const Austauschspalte& s : spalten_) {
            QString wert;
            if (ExportWert(s, wert))
                laengste[std::size_t(s.ziel)] = std::max(laengste[std::size_t(s.ziel)], int(wert.size()));
        }
    }
    kontext_->Umwandlung.fehler = false;
    return laengste;
}

void TImportExport::SchreibZeile(int linie, bool revision)
{
    kontext_->Umwandlung.fehler = false;
    geschrieben_.assign(std::size_t(zielspalten_.size()), false);
    zeilennummer_ = linie - 1;
    ExportZeileLaden(linie);
    QString notizen;
    gesetzt_ = false;
    try {
        bool bearbeiten = false;
        if (revision && schluesselSpalte_ >= 0 && schluesselSpalte_ < zeile_.size()) {
            QString wert = zeile_[schluesselSpalte_];
            wert.replace(u'"', QStringLiteral("\"\""));
            satz_->FindFirst(u'[' + zielSchluessel_ + QStringLiteral("] = \"") + wert + u'"');
            bearbeiten = !satz_->GetNoMatch();
        }
        if (bearbeiten)
            satz_->Edit();
        else
            satz_->AddNew();
        for (const Austauschspalte& s : spalten_) {
            if (abbruch_)
                break;
            QString wert;
            if (ExportWert(s, wert))
                ZielWertSetzen(s, wert, notizen);
        }
        // A record found unchanged is left alone: the dBase engine would
        // blank its first cell when it writes a record with no cell set.
        if (!bearbeiten || gesetzt_)
            satz_->Update();
        ++zeilen_;
    } catch (const platform::EDAOError&) {
        if (fields::DAOFehlerMelden())
            abbruch_ = true;
    }
    kontext_->Umwandlung.fehler = false;
    Notizen(linie - 1, notizen);
}

void TImportExport::ZielWertSetzen(const Austauschspalte& s, const QString& wert, QString& notizen)
{
    const std::size_t x = std::size_t(s.ziel);
    // Two mapping lines may feed one column: an empty later value keeps
    // what the earlier wrote.
    if (geschrieben_[x] && wert.isEmpty())
        return;
    geschrieben_[x] = true;
    try {
        QString alt;
        try {
            alt = fields::VariantText(satz_->GetCollect(platform::Variant(s.ziel)));
        } catch (const std::exception&) {
            alt.clear();
        }
        // A number goes as a number, so that other programs reckon with
        // it; a column made for numbers takes no other text.
        double zahl = 0;
        const bool istZahl = s.zahl && alsZahl(wert, zahl);
        // A text longer than its column keeps what the column holds, and
        // the user learns which cell was cut: a value never goes empty.
        QString text = wert;
        const int breite = zielbreiten_.size() > x ? zielbreiten_[x] : 0;
        if (!istZahl && breite > 0 && text.size() > breite) {
            text.truncate(breite);
            notizen += QStringLiteral(" CUT_") + s.name;
            gekuerzt_.push_back({zeilennummer_, Wert(fields::FeldSchluessel(fields::feld::kMessNr)), s.name, wert});
        }
        // An unchanged cell is not written again.
        if (alt.compare(ohneFuehrendeLeerzeichen(text), Qt::CaseInsensitive) != 0) {
            const bool zahlspalte = zahlspalten_.contains(zielspalten_.value(s.ziel).toUpper());
            if (zahlspalte && !istZahl && !wert.trimmed().isEmpty()) {
                notizen += QStringLiteral(" NOTANUMBER_") + s.name;
                return;
            }
            satz_->SetCollect(platform::Variant(s.ziel), istZahl ? platform::Variant(zahl) : platform::Variant(text));
            gesetzt_ = true;
        }
    } catch (const platform::EDAOError&) {
        notizen += QStringLiteral(" DAOERROR_") + s.name;
    } catch (const fields::VariantFehler&) {
        notizen += QStringLiteral(" VariantERROR_") + s.name;
    } catch (const std::exception& e) {
        if (platform::messageDlg(QString::fromUtf8(e.what()), platform::MsgKind::Error,
                                 platform::mbOK | platform::mbCancel) == platform::ModalResult::Cancel)
            abbruch_ = true;
    }
}

// The columns a mapping computes from several keys of the row; false when
// nothing is written.
bool TImportExport::BerechneterWert(const QString& name, QString& wert) const
{
    const QString n = name.toUpper();
    const auto zahl = [](const QString& s, bool& ok) { return s.trimmed().toInt(&ok); };
    if (n == u"STYLE") {
        bool ok = false;
        int i = zahl(Wert(QStringLiteral("header\\valvet_index")), ok);
        if (!ok)
            i = 0;
        wert = i >= 0 && i <= 12 ? QLatin1String(kExportKuerzel[i]) : QString();
        return true;
    }
    if (n == u"KVCALC") {
        double kv[3];
        for (int i = 0; i < 3; ++i)
            kv[i] = fields::ParseFloatText(Wert(QStringLiteral("results_1\\kv_%1_v").arg(i + 1)));
        const QString gross = fields::FormatiereSignifikant(*std::max_element(kv, kv + 3));
        wert = gross == u"0" ? QString()
                             : fields::FormatiereSignifikant(*std::min_element(kv, kv + 3)) + QStringLiteral(" - ") + gross;
        return true;
    }
    const bool cv = Wert(QStringLiteral("valve_1\\kvs_ui")) == u"1";
    if (n == u"KVS") {
        wert = Wert(cv ? QStringLiteral("valve_1\\kvs_v") : QStringLiteral("valve_1\\kvs"));
        return true;
    }
    if (n == u"CV") {
        wert = cv ? Wert(QStringLiteral("valve_1\\kvs")) : QString();
        return true;
    }
    if (n == u"STANDARDS") {
        if (Wert(QStringLiteral("Pellomar\\DRUX_Version")).isEmpty() &&
            Wert(QStringLiteral("preferences_additional\\maxw")).isEmpty())
            return false;
        wert = QStringLiteral("Check!(DRUX)");
        return true;
    }
    if (n == u"PROTECTION") {
        bool ok = false;
        const int i = zahl(Wert(QStringLiteral("valve_2\\innermat_v")), ok);
        if (ok && i < 13)
            return false;
        wert = Wert(QStringLiteral("valve_2\\innermat"));
        return true;
    }
    if (n == u"PLUG_SEAT") {
        const QString kegel = Wert(QStringLiteral("valve_1\\plugmat"));
        wert = kegel + (kegel.isEmpty() ? QString() : QStringLiteral(" ")) + Wert(QStringLiteral("valve_1\\seatmat")) +
               Wert(QStringLiteral("valve_2\\innermat"));
        return true;
    }
    if (n == u"SPL") {
        double spl = fields::ParseImportNumber(Wert(QStringLiteral("results_1\\SPL_1")));
        for (int i = 2; i <= 3; ++i)
            spl = std::max(spl, fields::ParseImportNumber(Wert(QStringLiteral("results_1\\SPL_%1").arg(i))));
        // No decimals: the text has no decimal sign to choose.
        wert = QString::number(std::round(spl) + 0.0, 'f', 0);
        return true;
    }
    return false;
}

} // namespace positions
