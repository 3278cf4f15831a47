// One record of the exchange table read into a new project-table row, with
// the value groups, the similarity search and the question to the user.
#include "fields/felder.h"
#include "fields/feldnummern.h"
#include "fields/feldprop.h"
#include "fields/referenzdb.h"
#include "platform/dao.h"
#include "platform/dialogs.h"
#include "positions/ansichtsfelder.h"
#include "positions/austausch_intern.h"
#include "positions/posdatei_intern.h"
#include "positions/projekttabelle.h"

namespace positions {

namespace {

bool istGruppenkopf(const QString& zeile, const QString& name)
{
    return !zeile.contains(u'=') && zeile.mid(1, zeile.size() - 2).compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

void TImportExport::LesZeile()
{
    const int linie = tabelle_.Count();
    zeile_ = vorgabe_;
    kontext_->Umwandlung.fehler = false;
    KontextSetzen();
    QString notizen;
    // The state of matter and the unit system decide which list a unit
    // text is looked up in: they are taken first, and the context follows
    // each of them, wherever the mapping names them.
    const auto bestimmtKontext = [this](const Austauschspalte& s) {
        return s.tabspalte >= 0 && (s.tabspalte == zustandSpalte_ || s.tabspalte == einheitSpalte_);
    };
    std::vector<Austauschspalte*> reihe;
    for (Austauschspalte& s : spalten_)
        if (bestimmtKontext(s))
            reihe.push_back(&s);
    for (Austauschspalte& s : spalten_)
        if (!bestimmtKontext(s))
            reihe.push_back(&s);
    std::vector<std::pair<const Austauschspalte*, QString>> ohneEinheit;
    for (Austauschspalte* s : reihe) {
        const bool weiter = SpalteLesen(*s, notizen, ohneEinheit);
        if (bestimmtKontext(*s))
            KontextSetzen();
        if (!weiter || abbruch_)
            break;
    }
    // Values beside a unit the import could not read would be taken in the
    // template's unit: they stay out, so the row shows it is not sized, and
    // the user hears of it when the run ends.
    for (const auto& [s, text] : ohneEinheit) {
        for (const QString& k : s->werteSchluessel)
            if (const int i = KennungOhneAnlegen(k); i >= 0 && i < zeile_.size())
                zeile_[i].clear();
        QString name = Wert(fields::FeldSchluessel(fields::feld::kMessNr));
        if (name.isEmpty())
            name = zeile_.value(0);
        unbekannteEinheiten_.push_back({linie - 1, name, s->name, text});
    }
    tabelle_.Zeilen().append(SptZeilenText(zeile_));
    ++zeilen_;
    Notizen(linie - 1, notizen);
}

bool TImportExport::SpalteLesen(Austauschspalte& s, QString& notizen,
                                std::vector<std::pair<const Austauschspalte*, QString>>& ohneEinheit)
{
    QString wert;
    try {
        wert = fields::VariantText(satz_->GetCollect(platform::Variant(s.ziel)));
    } catch (const platform::EDAOError&) {
        notizen += QStringLiteral(" DAOERROR_") + s.name;
    } catch (const fields::VariantFehler&) {
    } catch (const std::exception& e) {
        if (platform::messageDlg(QString::fromUtf8(e.what()), platform::MsgKind::Error,
                                 platform::mbOK | platform::mbCancel) == platform::ModalResult::Cancel)
            abbruch_ = true;
    }
    if (abbruch_)
        return false;
    if (wert.isEmpty())
        return true;
    bool inGruppe = false;
    if (s.gruppe >= 0) {
        const Wertgruppe& g = gruppen_[std::size_t(s.gruppe)];
        const int i = IndexOhneFall(g.fremdwerte, wert);
        if (i >= 0) {
            wert = g.programmwerte.value(i);
            inGruppe = true;
        }
    }
    QString roh = wert;
    if (s.tabspalte < 0)
        return true;
    ZelleSetzen(s.tabspalte, zeile_.value(s.tabspalte));
    QString gespeichert = WertUebernehmen(s, wert, roh);
    if (kontext_->Umwandlung.fehler) {
        kontext_->Umwandlung.fehler = false;
        QString treffer;
        bool gefunden = false;
        if (s.gruppe >= 0 && !inGruppe) {
            const Wertgruppe& g = gruppen_[std::size_t(s.gruppe)];
            const int i = AehnlichSuchen(g.fremdwerte, wert);
            if (i >= 0) {
                treffer = g.programmwerte.value(i);
                gefunden = true;
            }
        }
        if (!gefunden && s.feld->Anzeigeliste) {
            const QStringList& liste = *s.feld->Anzeigeliste;
            const int i = AehnlichSuchen(liste, wert);
            if (i >= 0) {
                treffer = liste[i];
                gefunden = true;
            }
        }
        bool ungeloest = false;
        if (gefunden) {
            roh = treffer;
            notizen += QStringLiteral(" SIM_") + s.name + u' ' + wert + QStringLiteral("_?_") + treffer;
            gespeichert = WertUebernehmen(s, treffer, roh);
        } else if (fragemodus_) {
            gespeichert = WertUebernehmen(s, FrageListe(wert, s), roh);
            ungeloest = kontext_->Umwandlung.fehler;
        } else {
            notizen += QStringLiteral(" No_asking_") + s.name + u'=' + gespeichert;
            ungeloest = true;
        }
        // A unit still unknown after all that leaves the cell as the
        // template has it and its values out (see LesZeile).
        if (ungeloest && s.einheit) {
            kontext_->Umwandlung.fehler = false;
            ohneEinheit.emplace_back(&s, wert);
            return true;
        }
        kontext_->Umwandlung.fehler = false;
    }
    // A state of matter takes its follow-ups however its value came (a
    // stored form from a group or the question converts nothing), and the
    // state's word beside its index, as a row written from a position has.
    int zustand = -1;
    if (s.tabspalte == zustandSpalte_) {
        bool zahl = false;
        zustand = gespeichert.trimmed().toInt(&zahl);
        if (!zahl || zustand < 0 || zustand > 2)
            zustand = -1;
        if (auto* feld = dynamic_cast<TPFeldflgada*>(s.feld); feld && zustand >= 0)
            feld->ZustandUebernehmen(zustand);
    }
    // A unit system other than the template's takes the unit choices that
    // follow from it, as a new position of that system has them: sizes,
    // ratings, Kvs and Kv in its own units. The template's velocity limit
    // is a number in the template's units: the row takes the default of its
    // own system instead (a limit of 0 is set to it as the row is read). A
    // column of the mapping read later still sets its own.
    if (s.tabspalte == einheitSpalte_ && zeile_.value(s.tabspalte) != gespeichert) {
        const QString index = gespeichert == u"SI" ? QStringLiteral("0") : QStringLiteral("1");
        for (const char* k : {"valve_1\\dn_ui", "valve_1\\pn_ui", "valve_1\\kvs_ui", "pipe\\dn1_ui", "pipe\\dn2_ui",
                              "results_1\\dnreq_ui", "results_1\\kv_ui"})
            ZelleSetzen(Kennung(QLatin1String(k)), index);
        ZelleSetzen(Kennung(QStringLiteral("limits\\maxw")), QStringLiteral("0"));
    }
    // Taking a state of matter resets the units that depend on it, when
    // the state changes.
    bool folgen = false;
    for (const QString& f : kontext_->Umwandlung.zustandsFolgen)
        folgen = folgen || !f.isEmpty();
    if (folgen) {
        if (zeile_.value(s.tabspalte) != gespeichert)
            for (const QString& f : kontext_->Umwandlung.zustandsFolgen)
                if (!f.isEmpty())
                    ZelleSetzen(Kennung(f.section(u'=', 0, 0)), f.section(u'=', 1));
        kontext_->Umwandlung.zustandsFolgen = {};
    }
    // The medium's number goes beside its name, as the table view keeps it.
    if (s.feld->Feldnummer == fields::feld::kMedium && !wert.startsWith(u'$'))
        ZelleSetzen(Kennung(QStringLiteral("header\\med_index")), kontext_->Umwandlung.zusatzwert);
    ZelleSetzen(s.tabspalte, gespeichert);
    if (zustand >= 0)
        ZelleSetzen(Kennung(QStringLiteral("header\\state")), posdatei::ZustandsWort(zustand));
    if (s.textspalte >= 0)
        ZelleSetzen(s.textspalte, roh);
    if (s.codefeld) {
        // The code of the text: its list entry's, else the text itself, as
        // a combo keeps a text typed into it.
        QString code;
        s.codefeld->ViewToSPTText(gespeichert, code);
        if (kontext_->Umwandlung.fehler || code.isEmpty())
            code = gespeichert;
        kontext_->Umwandlung.fehler = false;
        ZelleSetzen(Kennung(s.codeSchluessel), code);
    }
    return !abbruch_;
}

QString TImportExport::WertUebernehmen(Austauschspalte& s, const QString& wert, QString& roh)
{
    // "$" marks a value already in the table's form.
    if (wert.startsWith(u'$')) {
        roh = wert.mid(1);
        return wert.mid(1);
    }
    QString gespeichert;
    if (s.feld->Feldnummer == fields::feld::kMedium) {
        // A medium keeps its name; its number is looked up once per name and
        // run, since a name the lists lack is looked for among the files of
        // the user media.
        const auto it = mediumNummern_.constFind(wert);
        if (it != mediumNummern_.cend()) {
            kontext_->Umwandlung.zusatzwert = *it;
            return wert;
        }
        s.feld->ViewToSPTText(wert, gespeichert);
        mediumNummern_.insert(wert, kontext_->Umwandlung.zusatzwert);
        return gespeichert;
    }
    s.feld->ViewToSPTText(wert, gespeichert);
    return gespeichert;
}

int TImportExport::AehnlichSuchen(const QStringList& liste, const QString& wert)
{
    const QString normal = NurBuchstaben(wert);
    if (normal.isEmpty() || liste.isEmpty())
        return -1;
    Normalformen& n = normalformen_[&liste];
    if (n.liste != liste || n.index.isEmpty()) {
        n.liste = liste;
        n.index.clear();
        for (int i = 0; i < liste.size(); ++i) {
            const QString f = NurBuchstaben(liste[i]);
            if (f.isEmpty())
                continue;
            const auto it = n.index.constFind(f);
            if (it == n.index.cend())
                n.index.insert(f, i);
            else if (*it >= 0 && liste[*it] != liste[i])
                n.index[f] = -2; // two entries read alike: neither is meant
        }
    }
    const int i = n.index.value(normal, -1);
    return i >= 0 ? i : -1;
}

QString TImportExport::FrageListe(const QString& wert, Austauschspalte& s)
{
    if (s.nichtFragen)
        return wert;
    QStringList eintraege{wert};
    if (s.feld->Anzeigeliste)
        eintraege += *s.feld->Anzeigeliste;
    const int antwort = dienste_.listeFragen ? dienste_.listeFragen(eintraege) : 9;
    if (antwort == -2) {
        s.nichtFragen = true;
        return wert;
    }
    const int k = antwort - 10;
    if (antwort < 10 || k >= eintraege.size())
        return wert;
    const QString gezeigt = eintraege[k];

    // The choice is learned: the column's group (a new one when it has
    // none) translates the value from now on, and the log shows it.
    if (s.gruppe < 0) {
        const QString name = QStringLiteral("auto") + QString::number(gruppen_.size());
        gruppen_.push_back(Wertgruppe{name, {}, {}});
        s.gruppe = int(gruppen_.size()) - 1;
        zuordnung_.append(u'[' + name + u']');
        for (int i = 1; i < zuordnung_.size(); ++i) {
            QString& zeile = zuordnung_[i];
            if (zeile.contains(u'=') && zeile.section(u'=', 0, 0).compare(s.feld->Schluessel, Qt::CaseInsensitive) == 0) {
                zeile = zeile.section(u'=', 0, 0) + u'=' + zeile.section(u'=', 1, 1) + u'=' + zeile.section(u'=', 2, 2) +
                        u'=' + name;
                break;
            }
        }
    }
    Wertgruppe& g = gruppen_[std::size_t(s.gruppe)];
    QString gespeichert;
    s.feld->ViewToSPTText(gezeigt, gespeichert);
    kontext_->Umwandlung.fehler = false;
    g.fremdwerte << wert;
    g.programmwerte << u'$' + gespeichert;
    QString eintrag = wert + QStringLiteral("=$") + gespeichert;
    if (!gespeichert.isEmpty())
        eintrag += u'=' + gezeigt;
    int kopf = -1;
    for (int i = 1; i < zuordnung_.size() && kopf < 0; ++i)
        if (istGruppenkopf(zuordnung_[i], g.name))
            kopf = i;
    if (kopf < 0) {
        zuordnung_.append(u'[' + g.name + u']');
        kopf = int(zuordnung_.size()) - 1;
    }
    zuordnung_.insert(kopf + 1, eintrag);
    return u'$' + gespeichert;
}

} // namespace positions
