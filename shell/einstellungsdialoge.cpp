#include "shell/einstellungsdialoge.h"

#include "editors/dienste.h"
#include "editors/widgets.h"

#include "fields/feldprop.h"
#include "fields/felder.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "platform/dialogs.h"
#include "platform/settings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <tuple>

namespace shell {

namespace {

// Help contexts of the dialogs.
constexpr int kHilfeUebernahme = 2500;
constexpr int kHilfeDetail = 747474;
constexpr int kHilfeEinstellungen = 16200;

// The takeover texts of the language (lines 895 on) and the single texts
// of the detail dialog.
constexpr int kUebTitel = 895, kUebSpeichern = 896, kUebKategorie = 897, kUebModus = 902, kUebGruppe = 905;
constexpr int kErweitert = 954, kDetailLabel = 955, kDetailTitel = 956, kDetailRadio = 957, kDetailModus = 958,
              kDetailWie = 959, kKurzname = 906;
// The detail dialog's buttons have texts of their own.
constexpr int kDetailOK = 600, kDetailAbbrechen = 601, kDetailHilfe = 602;

// The further-settings texts (lines 913 on) by what they label.
constexpr int kEinTitel = 913, kEinDateiabl = 914, kEinSuch = 915, kEinVorlagen = 916, kEinVorlagenOeffnen = 917,
              kEinDatenbank = 918, kEinAlias = 919, kEinSprachordner = 923, kEinSprachmenue = 924,
              kEinSprachfolge = 925, kEinOben = 926, kEinUnten = 927, kEinFarben = 928, kEinHauptfenster = 929,
              kEinEingabe = 930, kEinHintergrund = 931, kEinSchrift = 932, kEinBenutzer = 933, kEinDezimal = 934,
              kEinKomma = 935, kEinPunkt = 936, kEinAntrieb = 937, kEinKvs = 938, kEinGeschw = 939,
              kEinVertauschung = 940, kEinTechnik = 941, kEinDruck = 942, kEinFaktor = 943;
// The title over the three message switches.
constexpr int kEinMeldungen = 1002;

// The one box of an OK whose settings could not all be written.
constexpr int kTextNichtGespeichert = 1382;

// Colours of the takeover modes: never black, after a message white,
// always grey (as the main window's indicators).
const QColor kModusFarbe[3] = {QColor(0, 0, 0), QColor(255, 255, 255), QColor(128, 128, 128)};

// The category indexes of the combos, in the order of the main window's
// setters that OK calls: secondary valve data first.
constexpr int kSetzFolge[5] = {1, 0, 2, 3, 4};

QString sprachText(int n, const char* vorgabe = "")
{
    const QString t = fields::Text(fields::Texte().Sprache, n);
    return t.isEmpty() ? QString::fromUtf8(vorgabe) : t;
}

FarbDialog& farbDialog()
{
    static FarbDialog d;
    return d;
}

std::optional<QColor> frageFarbe(QWidget* fenster, const QColor& farbe)
{
    if (farbDialog())
        return farbDialog()(farbe);
    const QColor c = QColorDialog::getColor(farbe, fenster);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

// A number typed with either decimal sign; false when it is none.
bool leseZahl(const QString& text, double& wert)
{
    const QChar eigenes = fields::Optionen().Dezimalzeichen;
    const QChar anderes = eigenes == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    return fields::TextToFloat(text, eigenes, wert) || fields::TextToFloat(text, anderes, wert);
}

// A code setting of section "Codes", its default from the settings table.
QString codeEinstellung(const char* schluessel)
{
    const platform::SettingEntry* e = platform::FindSetting(QStringLiteral("Codes"), QString::fromLatin1(schluessel));
    return e ? platform::ReadSettingString(*e) : QString();
}

bool istCode(const QString& text, const QString& code)
{
    return !code.isEmpty() && text.toUpper() == code.toUpper();
}

void setzeFarbe(QLabel* panel, const QColor& hintergrund, const QColor& schrift)
{
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, hintergrund);
    p.setColor(QPalette::WindowText, schrift);
    panel->setPalette(p);
    panel->setAutoFillBackground(true);
}

bool liegtIn(const QWidget* w, const QWidget* gruppe)
{
    return w && gruppe && (w == gruppe || gruppe->isAncestorOf(w));
}

// A line edit or a "..." tool button of a settings page, named for the
// program's settings code.
QLineEdit* zeile(QLineEdit*& edit, const char* name, QWidget* eltern)
{
    edit = new QLineEdit(eltern);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QToolButton* werkzeug(QToolButton*& k, const char* name, QWidget* eltern)
{
    k = new QToolButton(eltern);
    k->setObjectName(QLatin1String(name));
    k->setText(QStringLiteral("..."));
    return k;
}

} // namespace

FarbDialog SetzeFarbDialog(FarbDialog dialog)
{
    FarbDialog alt = std::move(farbDialog());
    farbDialog() = std::move(dialog);
    return alt;
}

QColor AusFarbwert(int wert)
{
    return QColor(wert & 0xff, (wert >> 8) & 0xff, (wert >> 16) & 0xff);
}

int ZuFarbwert(const QColor& farbe)
{
    return farbe.red() | (farbe.green() << 8) | (farbe.blue() << 16);
}

// ---- takeover -----------------------------------------------------------------

std::function<int(QDialog&)>& TPrgVUebern::DetailAusfuehren()
{
    static std::function<int(QDialog&)> f;
    return f;
}

TPrgVUebern::TPrgVUebern(UebernahmeDienste dienste, QWidget* parent)
    : QDialog(parent)
    , dienste_(std::move(dienste))
{
    setObjectName(QStringLiteral("PrgVUebern"));
    auto* haupt = new QVBoxLayout(this);
    auto* gruppe = gruppe_ = new QGroupBox(this);
    gruppe->setObjectName(QStringLiteral("GroupBox1"));
    auto* form = new QFormLayout(gruppe);
    const char* comboNamen[5] = {"VentDaComboBox", "SekVentComboBox", "VentFakComboBox", "RohrDaComboBox",
                                 "MedDaComboBox"};
    const char* anzeigeNamen[5] = {"ventantanz", "sekventanz", "venfaktanz", "rohrdaanz", "meddaanz"};
    for (int i = 0; i < 5; ++i) {
        auto* zeile = new QHBoxLayout;
        combos[std::size_t(i)] = new QComboBox(gruppe);
        combos[std::size_t(i)]->setObjectName(QLatin1String(comboNamen[i]));
        combos[std::size_t(i)]->addItems({QStringLiteral("niemals"), QStringLiteral("nach Meldung"),
                                          QStringLiteral("immer")});
        anzeigen[std::size_t(i)] = new QLabel(gruppe);
        anzeigen[std::size_t(i)]->setObjectName(QLatin1String(anzeigeNamen[i]));
        anzeigen[std::size_t(i)]->setMinimumWidth(60);
        anzeigen[std::size_t(i)]->setAlignment(Qt::AlignCenter);
        anzeigen[std::size_t(i)]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        anzeigen[std::size_t(i)]->setAutoFillBackground(true);
        QPalette grund = anzeigen[std::size_t(i)]->palette();
        grund.setColor(QPalette::Window, editors::IndikatorGrund());
        anzeigen[std::size_t(i)]->setPalette(grund);
        zeile->addWidget(combos[std::size_t(i)], 1);
        zeile->addWidget(anzeigen[std::size_t(i)]);
        auto* label = labels_[std::size_t(i)] = new QLabel(gruppe);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setBuddy(combos[std::size_t(i)]);
        form->addRow(label, zeile);
        connect(combos[std::size_t(i)], &QComboBox::currentIndexChanged, this, [this, i] { faerben(i); });
    }
    VentDaComboBox = combos[0], SekVentComboBox = combos[1], VentFakComboBox = combos[2];
    RohrDaComboBox = combos[3], MedDaComboBox = combos[4];
    haupt->addWidget(gruppe);
    SpeichernCheckBox = new QCheckBox(this);
    SpeichernCheckBox->setObjectName(QStringLiteral("SpeichernCheckBox"));
    haupt->addWidget(SpeichernCheckBox);
    auto* knoepfe = new QHBoxLayout;
    auto knopf = [this, knoepfe](const char* name) {
        auto* k = new QPushButton(this);
        k->setObjectName(QLatin1String(name));
        k->setAutoDefault(false);
        knoepfe->addWidget(k);
        return k;
    };
    Button1 = knopf("Button1");
    knoepfe->addStretch();
    okbtn = knopf("okbtn");
    okbtn->setDefault(true);
    cancelbtn = knopf("cancelbtn");
    HelpBtn = knopf("HelpBtn");
    haupt->addLayout(knoepfe);

    connect(okbtn, &QPushButton::clicked, this, &TPrgVUebern::okbtnClick);
    connect(cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button1, &QPushButton::clicked, this, &TPrgVUebern::BitBtn1Click);
    connect(HelpBtn, &QPushButton::clicked, this, [] { platform::showMessageHelp(kHilfeUebernahme); });
}

void TPrgVUebern::showEvent(QShowEvent* event)
{
    const auto& t = fields::Texte().Sprache;
    if (!fields::Text(t, kUebTitel).isEmpty())
        setWindowTitle(fields::Text(t, kUebTitel));
    gruppe_->setTitle(fields::Text(t, kUebGruppe));
    for (int i = 0; i < 5; ++i) {
        QComboBox* c = combos[std::size_t(i)];
        const QSignalBlocker stumm(c);
        for (int m = 0; m < 3; ++m)
            if (!fields::Text(t, kUebModus + m).isEmpty())
                c->setItemText(m, fields::Text(t, kUebModus + m));
        labels_[std::size_t(i)]->setText(fields::Text(t, kUebKategorie + i));
        const int modus = fields::Optionen().Kategoriemodus[i];
        c->setCurrentIndex(modus >= 0 && modus <= 2 ? modus : -1);
        // The indicator copies are captioned with the dialog's short names.
        QString kurz = fields::Text(t, kKurzname + i);
        if (kurz.isEmpty() && dienste_.anzeige)
            kurz = dienste_.anzeige(i + 4);
        anzeigen[std::size_t(i)]->setText(kurz);
        faerben(i);
    }
    SpeichernCheckBox->setChecked(false);
    SpeichernCheckBox->setText(fields::Text(t, kUebSpeichern));
    Button1->setText(sprachText(kErweitert, "Erweitert..."));
    okbtn->setText(fields::OKText());
    cancelbtn->setText(fields::AbbrechenText());
    HelpBtn->setText(fields::HilfeText());
    QDialog::showEvent(event);
}

void TPrgVUebern::faerben(int index)
{
    const int modus = combos[std::size_t(index)]->currentIndex();
    if (modus < 0 || modus > 2)
        return;
    QLabel* l = anzeigen[std::size_t(index)];
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, kModusFarbe[modus]);
    l->setPalette(p);
}

void TPrgVUebern::okbtnClick()
{
    platform::EinstellungsfehlerSammler fehler(fields::DbSprachText(kTextNichtGespeichert));
    for (int i : kSetzFolge)
        if (dienste_.setzen && combos[std::size_t(i)]->currentIndex() >= 0)
            dienste_.setzen(i + 4, combos[std::size_t(i)]->currentIndex());
    if (SpeichernCheckBox->isChecked() && dienste_.speichern)
        for (int i : kSetzFolge)
            dienste_.speichern(i + 4, fields::Optionen().Kategoriemodus[i]);
    // The categories of the single fields are kept in every case: the
    // detail dialog changed them at once.
    if (dienste_.kategorienSpeichern)
        dienste_.kategorienSpeichern();
    fehler.Melden();
    accept();
}

void TPrgVUebern::BitBtn1Click()
{
    TDetailPrgVorUe detail(this);
    const int ergebnis = DetailAusfuehren() ? DetailAusfuehren()(detail) : detail.exec();
    if (ergebnis == QDialog::Accepted)
        SpeichernCheckBox->setChecked(true);
}

TDetailPrgVorUe::TDetailPrgVorUe(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DetailPrgVorUe"));
    setWindowTitle(fields::Text(fields::Texte().Sprache, kDetailTitel));
    auto* haupt = new QVBoxLayout(this);
    auto* label = new QLabel(fields::Text(fields::Texte().Sprache, kDetailLabel), this);
    haupt->addWidget(label);
    auto* mitte = new QHBoxLayout;
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSortingEnabled(true);
    label->setBuddy(ListBox1);
    mitte->addWidget(ListBox1, 1);
    Radio = new QGroupBox(fields::Text(fields::Texte().Sprache, kDetailRadio), this);
    Radio->setObjectName(QStringLiteral("Radio"));
    auto* radios = new QVBoxLayout(Radio);
    radioGruppe = new QButtonGroup(this);
    // Never, after a message, always: the field's own categories.
    const QString modusText = fields::Text(fields::Texte().Sprache, kDetailModus);
    for (int m = 0; m < 3; ++m) {
        const QString name = QStringLiteral("\"%1\"").arg(fields::Text(fields::Texte().Sprache, kUebModus + m));
        auto* r = new QRadioButton(QString(modusText).replace(QLatin1String("%s"), name), Radio);
        radioGruppe->addButton(r, m);
        radios->addWidget(r);
    }
    // Then the five categories that follow a main takeover mode.
    const QString wieText = fields::Text(fields::Texte().Sprache, kDetailWie);
    for (int k = 0; k < 5; ++k) {
        QString t = wieText;
        const int erste = t.indexOf(QLatin1String("%s"));
        if (erste >= 0)
            t.replace(erste, 2, QStringLiteral(" \"%1\"").arg(fields::Text(fields::Texte().Sprache, kKurzname + k)));
        t.replace(QLatin1String("%s"), fields::Text(fields::Texte().Sprache, kUebKategorie + k));
        auto* r = new QRadioButton(t, Radio);
        radioGruppe->addButton(r, 3 + k);
        radios->addWidget(r);
    }
    mitte->addWidget(Radio);
    haupt->addLayout(mitte);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    okb = new QPushButton(fields::Text(fields::Texte().Sprache, kDetailOK), this);
    okb->setObjectName(QStringLiteral("okb"));
    cancelb = new QPushButton(fields::Text(fields::Texte().Sprache, kDetailAbbrechen), this);
    cancelb->setObjectName(QStringLiteral("cancelb"));
    helbb = new QPushButton(fields::Text(fields::Texte().Sprache, kDetailHilfe), this);
    helbb->setObjectName(QStringLiteral("helbb"));
    for (QPushButton* k : {okb, cancelb, helbb})
        knoepfe->addWidget(k);
    haupt->addLayout(knoepfe);

    for (std::size_t n = 0; n < fields::NieImmerListe.size(); ++n) {
        const fields::TFeldProp* p = fields::FeldPropVon(int(n));
        if (fields::NieImmerListe[n] == fields::nix || !p || p->Namenstext <= 0)
            continue;
        auto* item = new QListWidgetItem(fields::Text(fields::Texte().Sprache, p->Namenstext), ListBox1);
        item->setData(Qt::UserRole, int(n));
    }
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TDetailPrgVorUe::Change);
    connect(radioGruppe, &QButtonGroup::idClicked, this, &TDetailPrgVorUe::RadioClick);
    connect(okb, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelb, &QPushButton::clicked, this, &QDialog::reject);
    connect(helbb, &QPushButton::clicked, this, [] { platform::showMessageHelp(kHilfeDetail); });
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
}

void TDetailPrgVorUe::Change()
{
    QListWidgetItem* item = ListBox1->currentItem();
    if (!item)
        return;
    const int n = item->data(Qt::UserRole).toInt();
    const int kategorie = fields::NieImmerListe.at(std::size_t(n));
    if (QAbstractButton* r = radioGruppe->button(kategorie - 1))
        r->setChecked(true);
}

void TDetailPrgVorUe::RadioClick(int item)
{
    QListWidgetItem* eintrag = ListBox1->currentItem();
    if (!eintrag)
        return;
    const int n = eintrag->data(Qt::UserRole).toInt();
    fields::NieImmerListe.at(std::size_t(n)) = static_cast<fields::TNieImmer>(item + 1);
}

// ---- further settings -------------------------------------------------------------

TWEinstel::~TWEinstel()
{
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

TWEinstel::TWEinstel(EinstellungsDienste dienste, QWidget* parent)
    : QDialog(parent)
    , dienste_(std::move(dienste))
{
    setObjectName(QStringLiteral("WEinstel"));
    auto* haupt = new QVBoxLayout(this);
    WeinstelPageControl = new QTabWidget(this);
    WeinstelPageControl->setObjectName(QStringLiteral("WeinstelPageControl"));
    haupt->addWidget(WeinstelPageControl);

    // The pages in their tab order; the widgets on them are created in the
    // order the Tab key walks.
    baueOrdnerSeite();
    baueDatenbankSeite();
    baueSprachmenueSeite();
    baueFarbenSeite();
    baueBenutzerSeite();
    baueTechnikSeite();
    haupt->addLayout(baueKnoepfe());
    verdrahten();
}

QWidget* TWEinstel::seite(const char* name)
{
    auto* s = new QWidget;
    s->setObjectName(QLatin1String(name));
    WeinstelPageControl->addTab(s, QString());
    return s;
}

// Folders.
void TWEinstel::baueOrdnerSeite()
{
    DateiablTabSheet = seite("DateiablTabSheet");
    VerzeichnisGroupBox = new QGroupBox(DateiablTabSheet);
    VerzeichnisGroupBox->setObjectName(QStringLiteral("VerzeichnisGroupBox"));
    (new QVBoxLayout(DateiablTabSheet))->addWidget(VerzeichnisGroupBox);
    auto* vf = new QFormLayout(VerzeichnisGroupBox);
    auto* such = new QHBoxLayout;
    such->addWidget(zeile(suchveredit, "suchveredit", VerzeichnisGroupBox));
    such->addWidget(werkzeug(SpeedButton2, "SpeedButton2", VerzeichnisGroupBox));
    vf->addRow(new QLabel(VerzeichnisGroupBox), such);
    auto* vor = new QHBoxLayout;
    vor->addWidget(zeile(vorveredit, "vorveredit", VerzeichnisGroupBox));
    vor->addWidget(werkzeug(SpeedButton5, "SpeedButton5", VerzeichnisGroupBox));
    SpeedButton5->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    vf->addRow(new QLabel(VerzeichnisGroupBox), vor);
}

// Database: aliases and the language folder.
void TWEinstel::baueDatenbankSeite()
{
    DatbankTabSheet = seite("DatbankTabSheet");
    auto* db = new QVBoxLayout(DatbankTabSheet);
    auto* alias = aliasGruppe_ = new QGroupBox(DatbankTabSheet);
    alias->setObjectName(QStringLiteral("AliasGroupBox"));
    auto* af = new QFormLayout(alias);
    af->addRow(new QLabel(alias), zeile(aliaslistfreieeingabe, "aliaslistfreieeingabe", alias));
    af->addRow(new QLabel(alias), zeile(aliaslistkordan, "aliaslistkordan", alias));
    af->addRow(new QLabel(alias), zeile(aliaslistrohrmed, "aliaslistrohrmed", alias));
    db->addWidget(alias);
    sprGroupBox = new QGroupBox(DatbankTabSheet);
    sprGroupBox->setObjectName(QStringLiteral("sprGroupBox"));
    auto* sg = new QHBoxLayout(sprGroupBox);
    sg->addWidget(zeile(sprveredit, "sprveredit", sprGroupBox));
    sg->addWidget(werkzeug(SpeedButton1, "SpeedButton1", sprGroupBox));
    db->addWidget(sprGroupBox);
}

// Language menu.
void TWEinstel::baueSprachmenueSeite()
{
    SprachmenueTabSheet = seite("SprachmenueTabSheet");
    auto* sm = new QGridLayout(SprachmenueTabSheet);
    auto* smLabel = sprLabel_ = new QLabel(SprachmenueTabSheet);
    smLabel->setObjectName(QStringLiteral("sprLabel"));
    sprbox = new QListWidget(SprachmenueTabSheet);
    sprbox->setObjectName(QStringLiteral("sprbox"));
    smLabel->setBuddy(sprbox);
    nobenBitBtn = new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), QString(), SprachmenueTabSheet);
    nobenBitBtn->setObjectName(QStringLiteral("nobenBitBtn"));
    nuntenBitBtn = new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), QString(), SprachmenueTabSheet);
    nuntenBitBtn->setObjectName(QStringLiteral("nuntenBitBtn"));
    sm->addWidget(smLabel, 0, 0, 1, 2);
    sm->addWidget(sprbox, 1, 0, 2, 1);
    sm->addWidget(nobenBitBtn, 1, 1);
    sm->addWidget(nuntenBitBtn, 2, 1);
}

// Colours.
void TWEinstel::baueFarbenSeite()
{
    FarbenTabSheet = seite("FarbenTabSheet");
    auto* fg = new QGridLayout(FarbenTabSheet);
    Panel1 = new QLabel(FarbenTabSheet);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setMinimumSize(120, 40);
    Panel2 = new QLabel(FarbenTabSheet);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setMinimumSize(120, 40);
    Panel2->setAlignment(Qt::AlignCenter);
    auto farbKnopf = [this](const char* name) {
        auto* k = new QPushButton(FarbenTabSheet);
        k->setObjectName(QLatin1String(name));
        k->setAutoDefault(false);
        return k;
    };
    SpeedButton3 = farbKnopf("SpeedButton3");
    SpeedButton4 = farbKnopf("SpeedButton4");
    SpeedButton7 = farbKnopf("SpeedButton7");
    fg->addWidget(Panel1, 0, 0);
    fg->addWidget(SpeedButton3, 0, 1);
    fg->addWidget(Panel2, 1, 0, 2, 1);
    fg->addWidget(SpeedButton4, 1, 1);
    fg->addWidget(SpeedButton7, 2, 1);
}

// User defaults.
void TWEinstel::baueBenutzerSeite()
{
    BenutzerVTabSheet = seite("BenutzerVTabSheet");
    auto* bv = new QVBoxLayout(BenutzerVTabSheet);
    auto* dezimal = dezimalGruppe_ = new QGroupBox(BenutzerVTabSheet);
    dezimal->setObjectName(QStringLiteral("DezimalGroupBox"));
    auto* dz = new QHBoxLayout(dezimal);
    KommaRadioButton = new QRadioButton(dezimal);
    KommaRadioButton->setObjectName(QStringLiteral("KommaRadioButton"));
    PunktRadioButton = new QRadioButton(dezimal);
    PunktRadioButton->setObjectName(QStringLiteral("PunktRadioButton"));
    dz->addWidget(KommaRadioButton);
    dz->addWidget(PunktRadioButton);
    bv->addWidget(dezimal);
    auto* bf = new QFormLayout;
    minAntAComboBox = new QComboBox(BenutzerVTabSheet);
    minAntAComboBox->setObjectName(QStringLiteral("minAntAComboBox"));
    minAntAComboBox->setEditable(true);
    minAntAComboBox->setInsertPolicy(QComboBox::NoInsert);
    minAntAComboBox->addItems({QStringLiteral("120"), QStringLiteral("240"), QStringLiteral("350")});
    auto* antriebLabel = antriebLabel_ = new QLabel(BenutzerVTabSheet);
    antriebLabel->setObjectName(QStringLiteral("minAntALabel"));
    antriebLabel->setBuddy(minAntAComboBox);
    bf->addRow(antriebLabel, minAntAComboBox);
    bv->addLayout(bf);
    auto* meldungen = meldungenGruppe_ = new QGroupBox(BenutzerVTabSheet);
    meldungen->setObjectName(QStringLiteral("MeldungenGroupBox"));
    auto* ml = new QVBoxLayout(meldungen);
    for (auto [box, name] : {std::pair{&sfMeldCheckBox, "sfMeldCheckBox"}, std::pair{&maxVMeldCheckBox, "maxVMeldCheckBox"},
                             std::pair{&CheckVertauschungQBox, "CheckVertauschungQBox"}}) {
        *box = new QCheckBox(meldungen);
        (*box)->setObjectName(QLatin1String(name));
        ml->addWidget(*box);
    }
    bv->addWidget(meldungen);
    bv->addStretch();
}

// Technical variables.
void TWEinstel::baueTechnikSeite()
{
    techVarTabSheet = seite("techVarTabSheet");
    auto* tv = new QFormLayout(techVarTabSheet);
    auto* druckLabel = druckLabel_ = new QLabel(techVarTabSheet);
    druckLabel->setObjectName(QStringLiteral("pathmLabel"));
    tv->addRow(druckLabel, zeile(pathmEdit, "pathmEdit", techVarTabSheet));
    druckLabel->setBuddy(pathmEdit);
    auto* faktorLabel = faktorLabel_ = new QLabel(techVarTabSheet);
    faktorLabel->setObjectName(QStringLiteral("kFaktorLabel"));
    tv->addRow(faktorLabel, zeile(kFaktorEdit, "kFaktorEdit", techVarTabSheet));
    faktorLabel->setBuddy(kFaktorEdit);
}

// OK, Cancel and Help below the pages.
QHBoxLayout* TWEinstel::baueKnoepfe()
{
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    OKBtn = new QPushButton(this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    HelpBtn = new QPushButton(this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    for (QPushButton* k : {OKBtn, CancelBtn, HelpBtn}) {
        k->setAutoDefault(false);
        knoepfe->addWidget(k);
    }
    return knoepfe;
}

void TWEinstel::verdrahten()
{
    connect(OKBtn, &QPushButton::clicked, this, &TWEinstel::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [] { platform::showMessageHelp(kHilfeEinstellungen); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { ordnerWaehlen(suchveredit); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { ordnerWaehlen(sprveredit); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] {
        if (QDir(vorveredit->text()).exists())
            QDesktopServices::openUrl(QUrl::fromLocalFile(vorveredit->text()));
    });
    connect(nobenBitBtn, &QPushButton::clicked, this, [this] { bewegen(-1); });
    connect(nuntenBitBtn, &QPushButton::clicked, this, [this] { bewegen(1); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { farbeWaehlen(0); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { farbeWaehlen(1); });
    connect(SpeedButton7, &QPushButton::clicked, this, [this] { farbeWaehlen(2); });
    connect(pathmEdit, &QLineEdit::textEdited, this, &TWEinstel::pathmEditChange);
    connect(aliaslistfreieeingabe, &QLineEdit::textChanged, this, &TWEinstel::aliaslistfreieeingabeChange);
    connect(qApp, &QApplication::focusChanged, this, &TWEinstel::fokusWechsel);
}

void TWEinstel::showEvent(QShowEvent* event)
{
    FormActivate();
    QDialog::showEvent(event);
    pruefe_ = true;
}

void TWEinstel::FormActivate()
{
    pruefe_ = false;
    auto t = [](int n) { return fields::Text(fields::Texte().Sprache, n); };
    if (!t(kEinTitel).isEmpty())
        setWindowTitle(t(kEinTitel));
    const std::pair<QWidget*, int> seiten[] = {{DateiablTabSheet, kEinDateiabl}, {DatbankTabSheet, kEinDatenbank},
                                               {SprachmenueTabSheet, kEinSprachmenue}, {FarbenTabSheet, kEinFarben},
                                               {BenutzerVTabSheet, kEinBenutzer}, {techVarTabSheet, kEinTechnik}};
    for (const auto& [s, n] : seiten)
        WeinstelPageControl->setTabText(WeinstelPageControl->indexOf(s), t(n));
    // The whole tab row in view, in any language: the dialog is at least as
    // wide as its six tabs (with the page frame's edges).
    WeinstelPageControl->setMinimumWidth(WeinstelPageControl->tabBar()->sizeHint().width()
                                         + 2 * WeinstelPageControl->style()->pixelMetric(QStyle::PM_DefaultFrameWidth)
                                         + 4);
    auto* vf = static_cast<QFormLayout*>(VerzeichnisGroupBox->layout());
    VerzeichnisGroupBox->setTitle(t(kEinDateiabl));
    if (auto* l = qobject_cast<QLabel*>(vf->itemAt(0, QFormLayout::LabelRole)->widget()))
        l->setText(t(kEinSuch));
    if (auto* l = qobject_cast<QLabel*>(vf->itemAt(1, QFormLayout::LabelRole)->widget()))
        l->setText(t(kEinVorlagen));
    SpeedButton5->setToolTip(t(kEinVorlagenOeffnen));
    aliasGruppe_->setTitle(t(kEinAlias));
    auto* af = static_cast<QFormLayout*>(aliasGruppe_->layout());
    for (int i = 0; i < 3; ++i)
        if (auto* l = qobject_cast<QLabel*>(af->itemAt(i, QFormLayout::LabelRole)->widget()))
            l->setText(t(kEinAlias + 1 + i));
    sprGroupBox->setTitle(t(kEinSprachordner));
    sprLabel_->setText(t(kEinSprachfolge));
    nobenBitBtn->setToolTip(t(kEinOben));
    nuntenBitBtn->setToolTip(t(kEinUnten));
    SpeedButton3->setText(t(kEinHauptfenster));
    SpeedButton4->setText(t(kEinHintergrund));
    SpeedButton7->setText(t(kEinSchrift));
    Panel2->setText(t(kEinEingabe));
    dezimalGruppe_->setTitle(t(kEinDezimal));
    KommaRadioButton->setText(t(kEinKomma));
    PunktRadioButton->setText(t(kEinPunkt));
    antriebLabel_->setText(t(kEinAntrieb));
    meldungenGruppe_->setTitle(t(kEinMeldungen));
    sfMeldCheckBox->setText(t(kEinKvs));
    maxVMeldCheckBox->setText(t(kEinGeschw));
    CheckVertauschungQBox->setText(t(kEinVertauschung));
    druckLabel_->setText(t(kEinDruck));
    faktorLabel_->setText(t(kEinFaktor));
    OKBtn->setText(fields::OKText());
    CancelBtn->setText(fields::AbbrechenText());
    HelpBtn->setText(fields::HilfeText());

    // Before a language is loaded only the folders can be edited.
    const bool sprache = dienste_.spracheGeladen && dienste_.spracheGeladen();
    for (QWidget* s : {SprachmenueTabSheet, FarbenTabSheet, BenutzerVTabSheet, techVarTabSheet})
        WeinstelPageControl->setTabEnabled(WeinstelPageControl->indexOf(s), sprache);

    const std::array<QString, 3> ordner = dienste_.ordner ? dienste_.ordner() : std::array<QString, 3>{};
    suchveredit->setText(ordner[0]);
    vorveredit->setText(ordner[1]);
    sprveredit->setText(ordner[2]);

    sprbox->clear();
    for (QString c : dienste_.sprachen ? dienste_.sprachen() : QStringList())
        if (!c.isEmpty())
            sprbox->addItem(c.remove(QLatin1Char('&')));
    if (sprbox->count() > 0)
        sprbox->setCurrentRow(0);

    const fields::Laufoptionen& o = fields::Optionen();
    hauptfarbe_ = AusFarbwert(o.Hauptfensterfarbe);
    eingabeHintergrund_ = AusFarbwert(o.FocusColor);
    eingabeText_ = AusFarbwert(o.FocusTextColor);
    setzeFarbe(Panel1, hauptfarbe_, palette().color(QPalette::WindowText));
    setzeFarbe(Panel2, eingabeHintergrund_, eingabeText_);
    sfMeldCheckBox->setChecked(o.KvsFaktorMeldung);
    maxVMeldCheckBox->setChecked(o.AustrittsgeschwMeldung);
    CheckVertauschungQBox->setChecked(o.QVertauschung);
    KommaRadioButton->setChecked(o.Dezimalzeichen == QLatin1Char(','));
    PunktRadioButton->setChecked(o.Dezimalzeichen == QLatin1Char('.'));
    const int flaeche = minAntAComboBox->findText(fields::FloatToDisplayText(o.MinAntriebsflaeche));
    minAntAComboBox->setCurrentIndex(flaeche >= 0 ? flaeche : 0);
    minAntAComboBox->setEditText(minAntAComboBox->currentText());
    // The pressure as stored: the run keeps the one it started with.
    pathmEdit->setText(fields::FloatToDisplayText(fields::ParseFloatText(platform::ReadSettingString(
        QStringLiteral("technische Variablen"), QStringLiteral("atmosphaerischer Druck"), QStringLiteral("1.013")))));
    kFaktorEdit->setText(fields::FloatToDisplayText(o.SpecificGravity));
    {
        const QSignalBlocker stumm(aliaslistfreieeingabe);
        aliaslistfreieeingabe->clear();
    }
    WeinstelPageControl->setCurrentWidget(DateiablTabSheet);
}

void TWEinstel::ordnerWaehlen(QLineEdit* edit)
{
    const std::optional<QString> gewaehlt = editors::FrageOrdner(this, edit->text());
    if (gewaehlt)
        edit->setText(QDir::toNativeSeparators(*gewaehlt));
}

void TWEinstel::bewegen(int schritt)
{
    const int von = sprbox->currentRow();
    const int nach = von + schritt;
    if (von < 0 || nach < 0 || nach >= sprbox->count() || !dienste_.verschieben || !dienste_.verschieben(von, nach))
        return;
    sprbox->insertItem(nach, sprbox->takeItem(von));
    sprbox->setCurrentRow(nach);
}

void TWEinstel::farbeWaehlen(int welche)
{
    QColor& farbe = welche == 0 ? hauptfarbe_ : welche == 1 ? eingabeHintergrund_ : eingabeText_;
    const std::optional<QColor> neu = frageFarbe(this, farbe);
    if (!neu)
        return;
    farbe = *neu;
    setzeFarbe(Panel1, hauptfarbe_, palette().color(QPalette::WindowText));
    setzeFarbe(Panel2, eingabeHintergrund_, eingabeText_);
}

bool TWEinstel::VerzeichnisGroupBoxExit()
{
    for (QLineEdit* e : {suchveredit, vorveredit}) {
        if (QDir(e->text()).exists() && !e->text().isEmpty())
            continue;
        platform::messageDlg(fields::Text(fields::Texte().Meldung, 93, 94), platform::MsgKind::Error, platform::mbOK);
        WeinstelPageControl->setCurrentWidget(DateiablTabSheet);
        e->setFocus();
        return false;
    }
    return true;
}

bool TWEinstel::sprGroupBoxExit()
{
    if (!sprveredit->text().isEmpty() && QDir(sprveredit->text()).exists())
        return true;
    platform::messageDlg(fields::Text(fields::Texte().Meldung, 93, 94), platform::MsgKind::Error, platform::mbOK);
    WeinstelPageControl->setCurrentWidget(DatbankTabSheet);
    sprveredit->setFocus();
    return false;
}

void TWEinstel::fokusWechsel(QWidget* alt, QWidget* neu)
{
    // Only a move to another control of this dialog leaves a group; the
    // message box or another window taking the focus does not.
    if (!pruefe_ || !isVisible() || !neu || !isAncestorOf(neu))
        return;
    pruefe_ = false;
    if (liegtIn(alt, VerzeichnisGroupBox) && !liegtIn(neu, VerzeichnisGroupBox))
        VerzeichnisGroupBoxExit();
    else if (liegtIn(alt, sprGroupBox) && !liegtIn(neu, sprGroupBox))
        sprGroupBoxExit();
    pruefe_ = true;
}

void TWEinstel::pathmEditChange(const QString& text)
{
    const QString code = codeEinstellung("Projektdatei");
    if (code.isEmpty() || text != code)
        return;
    fields::Optionen().Projektdateimodus = true;
    platform::beep();
    platform::beep();
    pathmEdit->setText(fields::FloatToDisplayText(fields::ParseFloatText(platform::ReadSettingString(
        QStringLiteral("technische Variablen"), QStringLiteral("atmosphaerischer Druck"), QStringLiteral("1.013")))));
}

void TWEinstel::aliaslistfreieeingabeChange(const QString& text)
{
    fields::Laufoptionen& o = fields::Optionen();
    if (istCode(text, o.UebersetzerCode)) {
        platform::SchreibeEinstellungText(QStringLiteral("Sprachen"), QStringLiteral("Translator"), QStringLiteral("yes"));
        if (dienste_.uebersetzerZeigen)
            dienste_.uebersetzerZeigen();
    } else if (istCode(text, o.DirektschreibCode)) {
        platform::SchreibeEinstellungText(QStringLiteral("Sprachen"), QStringLiteral("direktschreibrecht"), QStringLiteral("yes"));
        o.Direktschreibrecht = true;
    } else if (istCode(text, o.KennlinienCode)) {
        platform::SchreibeEinstellungText(QStringLiteral("Sprachen"), QStringLiteral("theoreticalcharacteristic"), QStringLiteral("0"));
        o.TheoretischeKennlinie = true;
        platform::messageDlg(QStringLiteral("Theoretical Characteristic .. lin or 1/30GLP or 1/50GLP.. THIS SETTING "
                                            "IS NOT PERMANENT.. With the next programstart the setting will return "
                                            "to database characteristic"),
                             platform::MsgKind::Confirmation, platform::mbOK);
    } else if (istCode(text, o.UpdateCode)) {
        if (dienste_.updateZeigen)
            dienste_.updateZeigen();
    }
}

void TWEinstel::OKBtnClick()
{
    // The numbers first: a wrong one keeps the dialog open with nothing
    // taken over. (A pressure or factor of 0 would shift every gauge
    // pressure or every specific gravity from the next start on.)
    double flaeche = 0, druck = 0, faktor = 0;
    const std::tuple<QWidget*, QWidget*, double*, bool> zahlen[] = {
        {minAntAComboBox, BenutzerVTabSheet, &flaeche, false},
        {pathmEdit, techVarTabSheet, &druck, true},
        {kFaktorEdit, techVarTabSheet, &faktor, true},
    };
    for (const auto& [feld, seite, wert, positiv] : zahlen) {
        const QString text = feld == minAntAComboBox ? minAntAComboBox->currentText() : static_cast<QLineEdit*>(feld)->text();
        if (leseZahl(text.trimmed(), *wert) && (!positiv || *wert > 0))
            continue;
        platform::messageDlg(fields::MeldungFalscheZahl, platform::MsgKind::Error, platform::mbOK | platform::mbHelp,
                             fields::kHelpFalscheZahl);
        // The focus goes to the number, not away from a folder the user
        // left: no folder check on the way.
        pruefe_ = false;
        WeinstelPageControl->setCurrentWidget(seite);
        feld->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(feld))
            e->selectAll();
        pruefe_ = true;
        return;
    }
    pruefe_ = false;
    platform::EinstellungsfehlerSammler fehler(fields::DbSprachText(kTextNichtGespeichert));

    // Folders: an existing one replaces its folder.
    const std::array<QLineEdit*, 3> edits{suchveredit, vorveredit, sprveredit};
    for (int i = 0; i < 3; ++i) {
        QString pfad = QDir::fromNativeSeparators(edits[std::size_t(i)]->text());
        while (pfad.size() > 1 && pfad.endsWith(QLatin1Char('/')))
            pfad.chop(1);
        if (pfad.isEmpty() || !QDir(pfad).exists())
            continue;
        const std::array<QString, 3> alt = dienste_.ordner ? dienste_.ordner() : std::array<QString, 3>{};
        if (pfad != alt[std::size_t(i)] && dienste_.ordnerSetzen)
            dienste_.ordnerSetzen(i, pfad);
    }
    const std::array<QString, 3> ordner = dienste_.ordner ? dienste_.ordner() : std::array<QString, 3>{};
    const QString verz = QStringLiteral("Verzeichnisse");
    platform::SchreibeEinstellungText(verz, QStringLiteral("Suchverzeichnis"), ordner[0]);
    platform::SchreibeEinstellungText(verz, QStringLiteral("Vorlagen-Verzeichnis"), ordner[1]);
    platform::SchreibeEinstellungText(verz, QStringLiteral("SPR-Verzeichnis"), ordner[2]);

    // (The language order was stored with every move.)

    fields::Laufoptionen& o = fields::Optionen();
    const bool sprache = dienste_.spracheGeladen && dienste_.spracheGeladen();
    if (sprache) {
        if (ZuFarbwert(hauptfarbe_) != o.Hauptfensterfarbe) {
            o.Hauptfensterfarbe = ZuFarbwert(hauptfarbe_);
            if (dienste_.hauptfarbeAnwenden)
                dienste_.hauptfarbeAnwenden();
        }
        if (ZuFarbwert(eingabeHintergrund_) != o.FocusColor || ZuFarbwert(eingabeText_) != o.FocusTextColor) {
            o.FocusColor = ZuFarbwert(eingabeHintergrund_);
            o.FocusTextColor = ZuFarbwert(eingabeText_);
            if (dienste_.fokusAuffrischen)
                dienste_.fokusAuffrischen();
        }
        const QString farben = QStringLiteral("Farben");
        platform::SchreibeEinstellungZahl(farben, QStringLiteral("Hauptfenster"), o.Hauptfensterfarbe);
        platform::SchreibeEinstellungZahl(farben, QStringLiteral("Hintergrundfarbe"), o.FocusColor);
        platform::SchreibeEinstellungZahl(farben, QStringLiteral("Textfarbe"), o.FocusTextColor);

        o.KvsFaktorMeldung = sfMeldCheckBox->isChecked();
        o.AustrittsgeschwMeldung = maxVMeldCheckBox->isChecked();
        o.QVertauschung = CheckVertauschungQBox->isChecked();
        const QString meld = QStringLiteral("Meldungen");
        platform::SchreibeEinstellungBool(meld, QStringLiteral("Sicherheitsfaktor Kvs"), o.KvsFaktorMeldung);
        platform::SchreibeEinstellungBool(meld, QStringLiteral("Austrittsgeschwindigkeit"), o.AustrittsgeschwMeldung);
        platform::SchreibeEinstellungBool(meld, QStringLiteral("QVertauschung"), o.QVertauschung);

        if (KommaRadioButton->isChecked() || PunktRadioButton->isChecked()) {
            const QChar zeichen = KommaRadioButton->isChecked() ? QLatin1Char(',') : QLatin1Char('.');
            if (dienste_.dezimalzeichen)
                dienste_.dezimalzeichen(zeichen);
            else
                o.Dezimalzeichen = zeichen;
            platform::SchreibeEinstellungText(QStringLiteral("Eigenschaften"), QStringLiteral("Dezimalseparator"), QString(zeichen));
        }

        o.MinAntriebsflaeche = flaeche;
        o.SpecificGravity = faktor;
        platform::SchreibeEinstellungText(QStringLiteral("Benutzervorgaben"), QStringLiteral("min. Antriebsflaeche"),
                 fields::FloatToDisplayText(flaeche));
        // The unit tables keep the pressure they were built with until the
        // next start.
        platform::SchreibeEinstellungText(QStringLiteral("technische Variablen"), QStringLiteral("atmosphaerischer Druck"),
                 fields::FloatToDisplayText(druck));
        platform::SchreibeEinstellungText(QStringLiteral("technische Variablen"), QStringLiteral("Specific Gravity"),
                 fields::FloatToDisplayText(faktor));
    }
    fehler.Melden();
    accept();
}

} // namespace shell
