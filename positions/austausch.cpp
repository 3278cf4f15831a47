#include "positions/austausch.h"

#include "fields/feldnummern.h"
#include "fields/feldprop.h"
#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "platform/biff.h"
#include "platform/cp1252.h"
#include "platform/dao.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "positions/ansichtsfelder.h"
#include "positions/austausch_intern.h"
#include "positions/projektansicht.h"
#include "positions/projekttabelle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace positions {

namespace {

// Texts of the exchange's own messages.
constexpr int kTextZuordnungOeffnen = 1226;
constexpr int kTextZuordnungLeer = 1227;
constexpr int kTextZuordnungGross = 1228;
constexpr int kTextZuordnungZeileLang = 1229;
constexpr int kTextZuordnungSteuerzeichen = 1230;
constexpr int kTextZuordnungOhneSpalte = 1231;
constexpr int kTextNurDbfXls = 1232;
constexpr int kTextLeereXls = 1233;
constexpr int kHilfeLeereXls = 331301;
constexpr int kTextOhneEinheit = 1299;
constexpr int kTextOhneEinheitZeile = 1300;

constexpr int kFeldMedium = 17;
// Unit lists of the sizes whose texts are no plain numbers.
constexpr int kListeDinAnsi = 1040;
constexpr int kListePnKlasse = 1042;
constexpr int kListeFlaeche = 1044;
// A new dBase table's number columns: wide enough for the values a
// position holds, with the decimals the sheets show and more.
constexpr int kZahlBreite = 20;
// A dBase text column holds at most this many characters.
constexpr int kDbaseTextHoechstens = 254;
// "The table lacks these columns of the mapping file %s: %s. ..."
constexpr int kTextFehlendeSpalten = 1319;
// "These values were longer than their column of the exchange table ..."
constexpr int kTextGekuerzt = 1320;

// The key of an operating case: the field table's keys of such fields end in
// "_" already, as the position file's "q_1" does.
QString fallSchluessel(const QString& k, int fall)
{
    return k.endsWith(u'_') ? k + QString::number(fall) : k + u'_' + QString::number(fall);
}

void fehler(const QString& text, unsigned knoepfe = platform::mbOK, int hilfe = 0)
{
    platform::messageDlg(text, platform::MsgKind::Error, knoepfe, hilfe);
}

std::function<void()>& importVorbereitung()
{
    static std::function<void()> v;
    return v;
}

} // namespace

Austauschart AustauschartVon(const QString& datei)
{
    const QString ext = QFileInfo(datei).suffix().toUpper();
    if (ext == u"XML")
        return Austauschart::Xml;
    if (ext == u"DBF")
        return Austauschart::Dbase;
    if (ext == u"XLS")
        return Austauschart::Excel;
    return Austauschart::Access;
}

TImportExport::TImportExport(TTabTabelle& tabelle, const AustauschDienste& dienste)
    : tabelle_(tabelle)
    , dienste_(dienste)
{
    kennungen_ = tabelle_.Kennungen().Zellen();
    kontext_ = std::make_unique<TDummyPos>();
    kontext_->SetzeZeile(&zeile_, &kennungen_);
    if (!fields::DAOEngine)
        fields::ZugriffDAOStart();
}

TImportExport::~TImportExport()
{
    // The fields convert through the context; it frees them.
    spalten_.clear();
    satz_.reset();
    datenbank_.reset();
}

void TImportExport::Fortschritt(int schritt)
{
    fortschritt_ += schritt;
    if (dienste_.fortschritt)
        dienste_.fortschritt(fortschritt_, fortschrittMax_);
}

// ---- the mapping ------------------------------------------------------------

bool TImportExport::ZuordnungLaden(const QString& datei, bool protab)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        fehler(fields::MitArgumenten(fields::DbSprachText(kTextZuordnungOeffnen), {datei}));
        return false;
    }
    // One byte more than a mapping may hold tells the reader it is too big.
    const QByteArray bytes = f.read(kZuordnungBytesMax + 1);
    const ZuordnungGelesen gelesen = ZuordnungLesen(bytes, protab);
    if (!gelesen.zuordnung) {
        const QString zeile = QString::number(gelesen.fehler.zeile);
        switch (gelesen.fehler.art) {
        case ZuordnungsFehlerArt::Leer:
            fehler(fields::MitArgumenten(fields::DbSprachText(kTextZuordnungLeer), {datei}));
            break;
        case ZuordnungsFehlerArt::ZuGross:
            fehler(fields::MitArgumenten(fields::DbSprachText(kTextZuordnungGross), {datei}));
            break;
        case ZuordnungsFehlerArt::ZeileZuLang:
            fehler(fields::MitArgumenten(fields::DbSprachText(kTextZuordnungZeileLang), {zeile, datei}));
            break;
        case ZuordnungsFehlerArt::Steuerzeichen:
            fehler(fields::MitArgumenten(fields::DbSprachText(kTextZuordnungSteuerzeichen), {zeile, datei}));
            break;
        }
        return false;
    }
    z_ = *gelesen.zuordnung;
    zuordnung_ = z_.zeilen;
    gruppen_ = z_.gruppen;
    return true;
}

// ---- the exchange database ---------------------------------------------------

bool TImportExport::Oeffnen(const QString& connect)
{
    try {
        datenbank_ = fields::DAOEngine->OpenDatabase(QString(), false, false, connect);
        return true;
    } catch (const platform::EDAOError&) {
        fields::DAOFehlerMelden();
    }
    abbruch_ = true;
    return false;
}

QStringList TImportExport::Feldnamen()
{
    QStringList namen;
    platform::DAOFields& felder = satz_->GetFields();
    const int n = felder.GetCount();
    for (int i = 0; i < n; ++i)
        namen << felder.GetItem(platform::Variant(i))->GetName();
    return namen;
}

bool TImportExport::DatensatzTabelleName(int typ)
{
    try {
        satz_ = datenbank_->OpenRecordset(tabellenname_, typ, platform::DAOEmptyParam);
        return true;
    } catch (const platform::EDAOError&) {
    }
    try {
        QStringList namen;
        platform::DAOTableDefs& defs = datenbank_->GetTableDefs();
        for (int i = 0; i < defs.GetCount(); ++i)
            namen << defs.GetItem(platform::Variant(i))->GetName();
        bool gefunden = false;
        for (const QString& n : namen)
            if (n.toUpper().startsWith(tabellenname_.toUpper())) {
                tabellenname_ = n;
                gefunden = true;
                break;
            }
        if (!gefunden) {
            // The chooser closed without a choice takes the first table; an
            // index past the list names none, and the open below fails.
            int k = 0;
            if (!namen.isEmpty() && dienste_.tabelleWaehlen)
                k = std::max(0, dienste_.tabelleWaehlen(namen) - 10);
            tabellenname_ = namen.value(k);
        }
        satz_ = datenbank_->OpenRecordset(tabellenname_, typ, platform::DAOEmptyParam);
        return true;
    } catch (const platform::EDAOError&) {
        fields::DAOFehlerMelden();
    }
    abbruch_ = true;
    return false;
}

// A new workbook: the template folder's empty workbook, copied as it is;
// the exchange table becomes a sheet of it once it is open.
bool TImportExport::ExcelMappeAnlegen(const QString& vorlagenordner)
{
    try {
        const platform::BiffMappe mappe =
            platform::BiffDateiLesen(QDir(vorlagenordner).filePath(QStringLiteral("exp.xls")));
        platform::BiffDateiSchreiben(datei_, mappe);
        return true;
    } catch (const std::exception&) {
    }
    fehler(fields::DbSprachText(kTextLeereXls), platform::mbOK | platform::mbHelp, kHilfeLeereXls);
    abbruch_ = true;
    return false;
}

void TImportExport::TesteOderNeuExp(const QString& vorlagenordner)
{
    tabellenname_ = z_.tabelle;
    const QFileInfo info(datei_);
    const QString ordner = QDir::toNativeSeparators(info.absolutePath());
    const QString dbase = QStringLiteral("dBase IV;DATABASE=") + ordner;
    const QString excel = QStringLiteral("Excel 5.0;DATABASE=") + datei_;

    if (!info.exists()) {
        // The exchange columns of the mapping, each once, in mapping order.
        QStringList namen;
        for (int i = 1; i < zuordnung_.size() && zuordnung_[i].contains(u'='); ++i) {
            const QString n = zuordnung_[i].section(u'=', 2, 2);
            if (!n.isEmpty() && IndexOhneFall(namen, n) < 0)
                namen << n;
        }
        // A column is made for numbers when every line that feeds it
        // names a number.
        CodesAufbauen();
        for (const QString& n : namen) {
            bool zahl = true;
            for (const ZuordnungsSpalte& s : z_.spalten)
                if (s.zielspalte.compare(n, Qt::CaseInsensitive) == 0)
                    zahl = zahl && !s.schluessel.isEmpty() && IstZahl(Code(s.schluessel), s.protokoll);
            if (zahl)
                zahlspalten_ << n.toUpper();
        }
        // A new dBase table's text columns hold what the rows will write
        // into them: the mapping's width, wider where a value needs more.
        std::vector<int> laengste;
        if (art_ == Austauschart::Dbase) {
            zielspalten_ = namen;
            fillSpalten();
            gebunden_ = true;
            laengste = LaengsteWerte();
        }
        if (art_ == Austauschart::Excel) {
            if (!ExcelMappeAnlegen(vorlagenordner))
                return;
            neueMappe_ = true;
        }
        if (!Oeffnen(art_ == Austauschart::Dbase ? dbase : excel))
            return;
        if (art_ == Austauschart::Dbase)
            tabellenname_ = info.fileName();
        try {
            // A template that holds the sheet already keeps it.
            const bool da = art_ == Austauschart::Excel && [&] {
                platform::DAOTableDefs& defs = datenbank_->GetTableDefs();
                for (int i = 0; i < defs.GetCount(); ++i)
                    if (defs.GetItem(platform::Variant(i))->GetName().compare(tabellenname_, Qt::CaseInsensitive) == 0)
                        return true;
                return false;
            }();
            if (da)
                zahlspalten_.clear();
            else {
                auto def = datenbank_->CreateTableDef(platform::Variant(tabellenname_), platform::DAOEmptyParam,
                                                      platform::DAOEmptyParam, platform::DAOEmptyParam);
                const int textbreite = art_ == Austauschart::Dbase ? 20 : 30;
                for (int i = 0; i < namen.size(); ++i) {
                    const QString& n = namen[i];
                    try {
                        const bool zahl = zahlspalten_.contains(n.toUpper());
                        const int breite =
                            std::clamp(std::size_t(i) < laengste.size() ? laengste[std::size_t(i)] : 0, textbreite,
                                       std::max(textbreite, kDbaseTextHoechstens));
                        def->GetFields().Append(*def->CreateField(
                            platform::Variant(n), platform::Variant(zahl ? platform::dbDouble : platform::dbText),
                            platform::Variant(zahl ? kZahlBreite : breite)));
                    } catch (const platform::EDAOError&) {
                        platform::beep();
                    }
                }
                datenbank_->GetTableDefs().Append(*def);
            }
        } catch (const platform::EDAOError&) {
            fields::DAOFehlerMelden();
            abbruch_ = true;
            return;
        }
        if (art_ == Austauschart::Excel) {
            // the empty sheet the template brings
            try {
                platform::DAOTableDefs& defs = datenbank_->GetTableDefs();
                for (int i = 0; i < defs.GetCount(); ++i)
                    if (defs.GetItem(platform::Variant(i))->GetName().compare(QLatin1String("Table1"),
                                                                              Qt::CaseInsensitive) == 0) {
                        defs.Delete(QStringLiteral("Table1$"));
                        break;
                    }
            } catch (const platform::EDAOError&) {
                if (fields::DAOFehlerMelden())
                    abbruch_ = true;
            }
        }
        if (DatensatzTabelleName(platform::dbOpenSnapshot)) {
            zielspalten_ = Feldnamen();
            ZieleNeuBinden();
        }
        return;
    }
    if (!Oeffnen(art_ == Austauschart::Dbase ? dbase : excel))
        return;
    if (art_ == Austauschart::Dbase)
        tabellenname_ = info.fileName();
    if (DatensatzTabelleName(platform::dbOpenSnapshot))
        zielspalten_ = Feldnamen();
}

void TImportExport::holeDatensatzundNamen()
{
    tabellenname_ = z_.tabelle;
    const QFileInfo info(datei_);
    QString connect;
    switch (art_) {
    case Austauschart::Excel:
        connect = QStringLiteral("Excel 5.0;HDR=no;IMEX=1;DATABASE=") + datei_;
        tabellenname_ += u'$';
        break;
    case Austauschart::Dbase:
        connect = QStringLiteral("dBase IV;DATABASE=") + QDir::toNativeSeparators(info.absolutePath());
        tabellenname_ = info.fileName();
        break;
    default:
        connect = QStringLiteral(";DATABASE=") + datei_;
        break;
    }
    if (!Oeffnen(connect) || !DatensatzTabelleName(platform::dbOpenDynaset))
        return;
    try {
        if (art_ != Austauschart::Excel) {
            zielspalten_ = Feldnamen();
            return;
        }
        // The sheet's first row names the columns and is no record.
        kopfzeileUeberspringen_ = true;
        const int n = satz_->GetFields().GetCount();
        if (satz_->GetEOF())
            return;
        for (int i = 0; i < n; ++i) {
            QString t;
            try {
                t = fields::VariantText(satz_->GetCollect(platform::Variant(i)));
            } catch (const fields::VariantFehler&) {
            }
            zielspalten_ << t;
        }
    } catch (const platform::EDAOError&) {
        fields::DAOFehlerMelden();
        abbruch_ = true;
    }
}

// The standard template of the template folder as the start of every
// imported row: an imported row is a position like one the user makes new,
// with its valve design, calculation standard and sheets, and the import
// fills in what the file holds. Without a template the mapping's defaults
// are all a row starts from.
void TImportExport::VorlageLesen(const QString& vorlagenordner)
{
    if (vorlagenordner.isEmpty())
        return;
    const QString pfad = QDir(vorlagenordner).filePath(QStringLiteral("standard.vor"));
    if (!QFileInfo(pfad).isFile())
        return;
    platform::IniFile vorlage(pfad, platform::IniFile::Mode::Buffered);
    if (!vorlage.LoadError().isEmpty())
        return;
    for (const QString& abschnitt : vorlage.ReadSections())
        for (const QString& schluessel : vorlage.ReadSection(abschnitt)) {
            const int i = Kennung(abschnitt + u'\\' + schluessel);
            while (vorgabe_.size() <= i)
                vorgabe_.append(QString());
            vorgabe_[i] = vorlage.ReadString(abschnitt, schluessel, QString());
        }
}

// ---- binding ------------------------------------------------------------------

int TImportExport::KennungOhneAnlegen(const QString& schluessel) const
{
    return schluessel.isEmpty() ? -1 : IndexOhneFall(kennungen_, schluessel);
}

int TImportExport::Kennung(const QString& schluessel)
{
    return KennungAnlegen(kennungen_, schluessel);
}

QString TImportExport::Wert(const QString& schluessel) const
{
    const int i = KennungOhneAnlegen(schluessel);
    return i >= 0 ? zeile_.value(i) : QString();
}

void TImportExport::ZelleSetzen(int spalte, const QString& wert)
{
    if (spalte < 0)
        return;
    while (zeile_.size() <= spalte)
        zeile_.append(QString());
    zeile_[spalte] = wert;
}

void TImportExport::KennungenZurueck()
{
    TTabStrings& k = tabelle_.Kennungen();
    if (k.Count() >= kennungen_.size())
        return;
    for (int i = k.Count(); i < kennungen_.size(); ++i)
        k.Anhaengen(kennungen_[i]);
    tabelle_.Geaendert = true;
}

void TImportExport::CodesAufbauen()
{
    if (!codes_.isEmpty())
        return;
    const auto dazu = [this](const QString& k, int code) {
        if (!k.isEmpty() && !codes_.contains(k.toLower()))
            codes_.insert(k.toLower(), code);
    };
    for (int i = 1; i < int(fields::FeldPropListe.size()); ++i) {
        const fields::TFeldProp& p = fields::FeldPropListe[std::size_t(i)];
        const QString k = fields::HoleTeilString(p.Schluessel, u';', 1);
        if (k.isEmpty())
            continue;
        if (p.Flags & fields::kFlagEinheitSpalte)
            dazu(fields::EinheitSchluessel(p), i + 0x1000);
        if (p.Flags & fields::kFlagProFall)
            for (int fall = 1; fall <= 3; ++fall)
                dazu(fallSchluessel(k, fall), i);
        else
            dazu(k, i);
        if (p.Flags & fields::kFlagWertUndText)
            dazu(k + QStringLiteral("_v"), i + 0x2000);
    }
}

int TImportExport::Code(const QString& schluessel) const
{
    return codes_.value(schluessel.toLower(), -1);
}

// A column holds numbers when its field is a plain number: no unit, list
// or code column, and none of the sizes whose texts carry an inch mark, a
// class or a choice of their own (DN, PN, Kvs, actuator size).
bool TImportExport::IstZahl(int code, bool protokoll) const
{
    if (code <= 0 || protokoll || (code & 0x3000))
        return false;
    const fields::TFeldProp* p = fields::FeldPropVon(code & 0xFFF);
    if (!p || !(p->Flags & fields::kFlagNumerisch) || !p->Eigenlistenquelle.isEmpty())
        return false;
    const int liste = p->Listenbezug;
    return liste != kListeDinAnsi && liste != kListePnKlasse && liste != kListeFlaeche &&
           (liste < 1 || liste > 29);
}

void TImportExport::fillSpalten()
{
    CodesAufbauen();
    for (const ZuordnungsSpalte& s : z_.spalten) {
        if (!s.schluessel.isEmpty() && !s.vorgabe.isEmpty()) {
            const int i = Kennung(s.schluessel);
            while (vorgabe_.size() <= i)
                vorgabe_.append(QString());
            vorgabe_[i] = s.vorgabe;
        }
        int gruppe = -1;
        for (std::size_t g = 0; g < gruppen_.size() && !s.gruppe.isEmpty(); ++g)
            if (gruppen_[g].name.compare(s.gruppe, Qt::CaseInsensitive) == 0) {
                gruppe = int(g);
                break;
            }
        NochMehrSpalten(Code(s.schluessel), s.schluessel, s.protokoll, gruppe, s.zielspalte);
    }
    zustandSpalte_ = KennungOhneAnlegen(fields::FeldSchluessel(fields::feld::kZustand));
    einheitSpalte_ = KennungOhneAnlegen(fields::FeldSchluessel(fields::feld::kEinheitensystem));
}

void TImportExport::NochMehrSpalten(int code, const QString& schluessel, bool protokoll, int gruppe,
                                    const QString& name)
{
    const int ziel = IndexOhneFall(zielspalten_, name);
    // A column the exchange table lacks, or a line that names no key and
    // computes nothing, is not transferred.
    if (ziel < 0 || (schluessel.isEmpty() && !protokoll))
        return;
    const int f = code > 0 ? (code & 0xFFF) : 0;
    const fields::TFeldProp* p = fields::FeldPropVon(f);
    TDummyPos& k = *kontext_;
    k.SetzeFeldnummer(p ? f : 0);
    const QString eigenerSchluessel = fields::FeldSchluessel(f);
    fields::TPosFeld* feld = nullptr;
    if (!p)
        feld = new TDummyPos(&k);
    else if (f == fields::feld::kZustand)
        feld = new TPFeldflgada(&k, f);
    else if (f == fields::feld::kSprache)
        feld = new TPFeldSprach(&k, f);
    else if (code & 0x1000)
        feld = EinheitenfeldNeu(k, f);
    else if (protokoll)
        feld = new TPViewListeProt(&k, f);
    else if (!(code & 0x2000) && eigenerSchluessel.indexOf(QLatin1String("_index"), 1) < 0 && f != kFeldMedium)
        feld = new fields::TPosFeld(&k, f);
    else
        feld = ListenfeldNeu(k, f);

    Austauschspalte s;
    s.name = name;
    s.feld = feld;
    s.ziel = ziel;
    s.gruppe = gruppe;
    s.schluessel = schluessel;
    s.tabspalte = Kennung(schluessel);
    feld->Schluessel = schluessel;
    // The value of a "_v" key is the list index; the field's own key holds
    // its text.
    if (p && (code & 0x2000) && (p->Flags & fields::kFlagWertUndText)) {
        s.textspalte = Kennung(eigenerSchluessel);
        feld->Schluessel = eigenerSchluessel + QStringLiteral("_v");
        // The key was found without regard to case; a mapping that spells
        // it otherwise than the field table is named to its author.
        if (feld->Schluessel != schluessel)
            fehler(QStringLiteral("VauFeldFehler! ") + feld->Schluessel + u' ' + schluessel);
    }
    s.zahl = IstZahl(code, protokoll);
    if (p && (code & 0x1000)) {
        // The values this unit belongs to: the field's own key, per case
        // where the field has cases.
        s.einheit = true;
        const QString k = fields::HoleTeilString(p->Schluessel, u';', 1);
        if (p->Flags & fields::kFlagProFall)
            for (int fall = 1; fall <= 3; ++fall)
                s.werteSchluessel << fallSchluessel(k, fall);
        else
            s.werteSchluessel << k;
    }
    // The text of a field that keeps text and code: its code is taken from
    // the text's entry in the list, unless the mapping names the code too.
    if (p && !(code & 0x3000) && !protokoll && (p->Flags & fields::kFlagWertUndText) &&
        !z_.spalten.empty()) {
        const QString codeSchluessel = schluessel + QStringLiteral("_v");
        bool genannt = false;
        for (const ZuordnungsSpalte& z : z_.spalten)
            genannt = genannt || z.schluessel.compare(codeSchluessel, Qt::CaseInsensitive) == 0;
        if (!genannt) {
            s.codeSchluessel = codeSchluessel;
            s.codefeld = ListenfeldNeu(k, f);
        }
    }
    spalten_.push_back(s);
}

void TImportExport::ZieleNeuBinden()
{
    std::vector<Austauschspalte> gebunden;
    for (Austauschspalte& s : spalten_) {
        s.ziel = IndexOhneFall(zielspalten_, s.name);
        if (s.ziel >= 0)
            gebunden.push_back(s);
    }
    spalten_ = std::move(gebunden);
}

bool TImportExport::FehlendeSpaltenFragen(const QString& zuordnungsdatei)
{
    // Only a column that names a key brings a value into the rows.
    for (const ZuordnungsSpalte& s : z_.spalten)
        if (!s.schluessel.isEmpty() && !s.zielspalte.isEmpty() && IndexOhneFall(zielspalten_, s.zielspalte) < 0 &&
            IndexOhneFall(fehlendeSpalten_, s.zielspalte) < 0)
            fehlendeSpalten_ << s.zielspalte;
    if (fehlendeSpalten_.isEmpty())
        return true;
    // A table read with another table's mapping would give rows of
    // defaults without a word: the user sees what is missing and decides.
    const QString text = fields::MitArgumenten(fields::DbSprachText(kTextFehlendeSpalten),
                                               {QFileInfo(zuordnungsdatei).fileName(), fehlendeSpalten_.join(QStringLiteral(", "))});
    return platform::messageDlg(text, platform::MsgKind::Warning, platform::mbYesNo) == platform::ModalResult::Yes;
}

void TImportExport::KontextSetzen()
{
    bool zahl = false;
    int zustand = zustandSpalte_ >= 0 ? zeile_.value(zustandSpalte_).trimmed().toInt(&zahl) : 0;
    if (!zahl)
        zustand = 0;
    const bool us = einheitSpalte_ >= 0 && einheitSpalte_ < zeile_.size() && zeile_[einheitSpalte_] != u"SI";
    kontext_->SetzeZustand(zustand, us);
}

void TImportExport::Notizen(int zeilennummer, const QString& notizen)
{
    if (!notizen.isEmpty())
        protokoll_ += QStringLiteral("\r\n[") + QString::number(zeilennummer) + QStringLiteral("]   ") + notizen;
}

// ---- the end of a run: the log ------------------------------------------------------

AustauschLauf TImportExport::Beenden()
{
    AustauschLauf lauf;
    if (!protokoll_.isEmpty())
        lauf.protokoll = protokoll_.split(QStringLiteral("\r\n"));
    if (!keinDAO_) {
        if (satz_) {
            try {
                satz_->Close();
            } catch (const platform::EDAOError&) {
                lauf.protokoll << QStringLiteral("DataSetClose Error");
            }
        }
        if (datenbank_) {
            try {
                datenbank_->Close();
            } catch (const platform::EDAOError&) {
                lauf.protokoll << QStringLiteral("DBankClose Error");
            }
            // Writing the workbook kept the one this run made as its backup:
            // it held nothing of the user's.
            if (neueMappe_) {
                const QFileInfo info(datei_);
                QFile::remove(info.dir().filePath(info.completeBaseName() + QStringLiteral("~.xls")));
            }
        }
    }
    satz_.reset();
    datenbank_.reset();
    if (!fehlendeSpalten_.isEmpty())
        lauf.protokoll << QStringLiteral("###MISSING COLUMNS ") + fehlendeSpalten_.join(u' ');
    if (abbruch_)
        lauf.protokoll << QStringLiteral("###USER CANCEL");
    if (fragemodus_)
        lauf.protokoll << zuordnung_;
    lauf.abgebrochen = abbruch_;
    lauf.zeilen = zeilen_;

    // The log goes beside the exchange file, where the user looks for what
    // became of it; where that folder takes no file, into the user's
    // settings folder. Never into the folder the process happens to run in.
    QByteArray bytes;
    for (const QString& z : lauf.protokoll)
        bytes += platform::toCp1252(z) + "\r\n";
    QStringList ordner;
    if (!datei_.isEmpty())
        ordner << QFileInfo(datei_).absolutePath();
    if (!dienste_.protokollordner.isEmpty())
        ordner << dienste_.protokollordner;
    for (const QString& o : ordner) {
        const QString pfad = QDir(o).filePath(QStringLiteral("impexp.log"));
        QSaveFile f(pfad);
        if (QFileInfo(o).isDir() && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit()) {
            lauf.protokollDatei = pfad;
            break;
        }
    }
    if (lauf.protokollDatei.isEmpty())
        platform::beep();

    const auto hinweisen = [](int kopf, const std::vector<Zellhinweis>& zellen) {
        if (zellen.empty())
            return;
        QStringList zeilen{fields::DbSprachText(kopf)};
        for (const Zellhinweis& e : zellen)
            zeilen << fields::MitArgumenten(fields::DbSprachText(kTextOhneEinheitZeile),
                                            {QString::number(e.zeile), e.titel, e.spalte, e.text});
        platform::messageDlg(zeilen.join(u'\n'), platform::MsgKind::Warning, platform::mbOK);
    };
    hinweisen(kTextOhneEinheit, unbekannteEinheiten_);
    hinweisen(kTextGekuerzt, gekuerzt_);
    return lauf;
}

// ---- the entry operations ----------------------------------------------------------

AustauschLauf TImportExport::Exportieren(const QString& zuordnungsdatei, const QString& zieldatei, bool revision,
                                         const QString& vorlagenordner)
{
    datei_ = zieldatei;
    fortschrittMax_ = tabelle_.Count() + 50;
    Fortschritt(0);
    if (!ZuordnungLaden(zuordnungsdatei, zuordnungsdatei.contains(QLatin1String("protab"), Qt::CaseInsensitive))) {
        abbruch_ = true;
        return Beenden();
    }
    Fortschritt(2);
    datei_ = zieldatei;
    if (!z_.exportierbar)
        return Beenden();
    zielSchluessel_ = z_.zielschluessel;
    schluesselSpalte_ = KennungOhneAnlegen(z_.zeilenschluessel);
    sortierspalte_ = z_.sortierspalte;
    Fortschritt(10);
    art_ = AustauschartVon(datei_);
    if (art_ == Austauschart::Xml) {
        keinDAO_ = true;
        return Beenden();
    }
    if (art_ == Austauschart::Access) {
        // A new Access file cannot be written: say so before anything is
        // opened or made.
        fehler(fields::DbSprachText(kTextNurDbfXls));
        abbruch_ = true;
        return Beenden();
    }
    TesteOderNeuExp(vorlagenordner);
    if (abbruch_)
        return Beenden();
    Fortschritt(10);
    if (!gebunden_)
        fillSpalten();
    Fortschritt(20);
    if (IndexOhneFall(zielspalten_, zielSchluessel_) < 0)
        schluesselSpalte_ = -1;
    ExportSatzOeffnen();
    for (int linie = 2; linie < tabelle_.Count() && !abbruch_; ++linie) {
        SchreibZeile(linie, revision);
        Fortschritt(1);
    }
    KennungenZurueck();
    return Beenden();
}

AustauschLauf TImportExport::Importieren(const QString& zuordnungsdatei, const QString& quelldatei,
                                         const QString& vorlagenordner)
{
    datei_ = quelldatei;
    Fortschritt(0);
    if (!ZuordnungLaden(zuordnungsdatei, false)) {
        abbruch_ = true;
        return Beenden();
    }
    fragemodus_ = z_.fragemodus;
    if (zuordnung_.size() < 2) {
        fehler(fields::MitArgumenten(fields::DbSprachText(kTextZuordnungOhneSpalte), {zuordnungsdatei}));
        abbruch_ = true;
        return Beenden();
    }
    if (importVorbereitung())
        importVorbereitung()();
    datei_ = quelldatei;
    art_ = AustauschartVon(datei_);
    if (art_ == Austauschart::Xml) {
        keinDAO_ = true;
        return Beenden();
    }
    // Rows are appended as lines: the current row goes back first.
    tabelle_.GeheZuZeile(tabelle_.AktuellerIndex());
    holeDatensatzundNamen();
    if (!abbruch_ && !FehlendeSpaltenFragen(zuordnungsdatei))
        abbruch_ = true;
    if (!abbruch_) {
        VorlageLesen(vorlagenordner);
        fillSpalten();
        try {
            satz_->MoveLast();
            satz_->MoveFirst();
            if (kopfzeileUeberspringen_)
                satz_->MoveNext();
            fortschritt_ = 0;
            fortschrittMax_ = satz_->GetRecordCount() + 10;
            while (!satz_->GetEOF()) {
                LesZeile();
                Fortschritt(1);
                if (abbruch_)
                    break;
                satz_->MoveNext();
            }
        } catch (const platform::EDAOError&) {
            if (fields::DAOFehlerMelden())
                abbruch_ = true;
        }
    }
    fortschrittMax_ = 100;
    KennungenZurueck();
    tabelle_.Geaendert = true;
    tabelle_.GeheZuZeile(0);
    return Beenden();
}

AustauschLauf ProjektExportieren(TTabTabelle& tabelle, const QString& zuordnungsdatei, const QString& zieldatei,
                                 bool revision, const QString& vorlagenordner, const AustauschDienste& dienste)
{
    TImportExport e(tabelle, dienste);
    return e.Exportieren(zuordnungsdatei, zieldatei, revision, vorlagenordner);
}

AustauschLauf ProjektImportieren(TTabTabelle& tabelle, const QString& zuordnungsdatei, const QString& quelldatei,
                                 const AustauschDienste& dienste, const QString& vorlagenordner)
{
    TImportExport e(tabelle, dienste);
    return e.Importieren(zuordnungsdatei, quelldatei, vorlagenordner);
}

void SetzeImportVorbereitung(std::function<void()> vorbereitung)
{
    importVorbereitung() = std::move(vorbereitung);
}

} // namespace positions
