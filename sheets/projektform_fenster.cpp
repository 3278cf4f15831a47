// The project window's own controls: the tool bar with the row navigation,
// the project menu, the template menu and the table view of all rows.
#include "sheets/projektform.h"
#include "sheets/befehlstabelle.h"
#include "sheets/posdatei.h"
#include "sheets/vgitter.h"

#include "editors/dienste.h"
#include "editors/flashing.h"
#include "editors/viewoptions.h"
#include "editors/widgets.h"
#include "editors/vorlagenauswahl.h"
#include "fields/comboBok_widgets.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "platform/dialogs.h"
#include "positions/projektansicht.h"
#include "positions/projekttabelle.h"
#include "positions/projektzeile.h"
#include "valves/neueposition.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <span>

namespace sheets {

namespace {

const QString kTitel = QStringLiteral("!Titel");

std::function<QString()>& vorlagenordner()
{
    static std::function<QString()> o;
    return o;
}

std::function<void()>& projekttool()
{
    static std::function<void()> b;
    return b;
}

TProjektForm::Statuszeile& statuszeile()
{
    static TProjektForm::Statuszeile z;
    return z;
}

constexpr int kFesteVorlagenEintraege = 4;

// The fixed items of the template menu and of the project's kind of row:
// where the window keeps them, their names, tags and text numbers.
struct Festeintrag {
    QAction* TProjektForm::*ablage;
    const char* name;
    int tag;
    int textNr; // 0: not a text of its own
};

// Copies of the first, last or shown row, and an empty position; the
// templates of the folder follow them.
constexpr Festeintrag kFesteVorlagen[kFesteVorlagenEintraege] = {
    {&TProjektForm::useFirst, "useFirst", 1, 988},
    {&TProjektForm::useLast, "useLast", 2, 989},
    {&TProjektForm::useThis, "useThis", 3, 990},
    // The standard template's name with a mnemonic of its own in the menu.
    {&TProjektForm::leereDateiItem, "leereDateiItem", 0, 1387},
};

// What a row of the project is: one choice of three. Their words are also
// the row kinds written into the table and a takeover mode's name, so the
// menu items have texts of their own that carry a mnemonic.
constexpr Festeintrag kErfassung[] = {{&TProjektForm::revision1, "revision1", 0, 1384},
                                      {&TProjektForm::alternativ1, "alternativ1", 0, 1385},
                                      {&TProjektForm::frag1, "frag1", 0, 1386}};

void projekterfassungAnlegen(TProjektForm& p, QMenu& menue)
{
    p.ProjErfassung = menue.addMenu(QString());
    p.ProjErfassung->setObjectName(QStringLiteral("ProjErfassung"));
    auto* gruppe = new QActionGroup(&p);
    for (const Festeintrag& e : kErfassung) {
        QAction* a = p.ProjErfassung->addAction(QString());
        a->setCheckable(true);
        gruppe->addAction(a);
        a->setObjectName(QString::fromLatin1(e.name));
        p.*e.ablage = a;
    }
    p.alternativ1->setChecked(true);
}

// The tool bar's buttons in their order; a row without a name is a
// separator. The row keys of a spreadsheet would go to the sheet's grids:
// the row of the project moves with Alt.
struct Knopf {
    const char* name = nullptr;
    int bild = -1; // a QStyle::StandardPixmap; -1: none
    QKeyCombination taste = {};
    void (TProjektForm::*tun)() = nullptr;
    QToolButton* TProjektForm::*ablage = nullptr;
    // Text number of its tool tip and status hint (0: set by Beschriften).
    int hinweisNr = 0;
    // The menu it opens, and how.
    QMenu* TProjektForm::*menue = nullptr;
    QToolButton::ToolButtonPopupMode aufklappen = QToolButton::DelayedPopup;
    bool textDaneben = false;
};

constexpr Knopf kKnoepfe[] = {
    {"goFirst", QStyle::SP_MediaSkipBackward, Qt::ALT | Qt::Key_Home, &TProjektForm::goFirstClick,
     &TProjektForm::goFirst, 982},
    {"goPrior", QStyle::SP_MediaSeekBackward, Qt::ALT | Qt::Key_PageUp, &TProjektForm::goPriorClick,
     &TProjektForm::goPrior, 983},
    {"goNext", QStyle::SP_MediaSeekForward, Qt::ALT | Qt::Key_PageDown, &TProjektForm::goNextClick,
     &TProjektForm::goNext, 985},
    {"goLast", QStyle::SP_MediaSkipForward, Qt::ALT | Qt::Key_End, &TProjektForm::goLastClick,
     &TProjektForm::goLast, 986},
    {},
    // Its click takes the template menu's default item.
    {"newPos", QStyle::SP_FileIcon, Qt::ALT | Qt::Key_Insert, &TProjektForm::newPosClick, &TProjektForm::newPos, 0,
     &TProjektForm::PopupVorlage, QToolButton::MenuButtonPopup},
    {"doDelete", QStyle::SP_TrashIcon, {}, &TProjektForm::doDeleteClick, &TProjektForm::doDelete, 981},
    {"DoUndo", QStyle::SP_BrowserReload, {}, &TProjektForm::DoUndoClick, &TProjektForm::DoUndo, 987},
    {"saveChanges", QStyle::SP_DialogApplyButton, {}, &TProjektForm::saveChangesClick, &TProjektForm::saveChanges,
     984},
    {},
    {"View", QStyle::SP_FileDialogDetailedView, Qt::ALT | Qt::Key_V, &TProjektForm::ViewClick, &TProjektForm::View,
     0, nullptr, QToolButton::DelayedPopup, true},
    {"Proj", -1, {}, nullptr, &TProjektForm::Proj, 0, &TProjektForm::ProjMenu, QToolButton::InstantPopup},
};

using Menuezeile = Befehlszeile<TProjektForm>;

constexpr Menuezeile kProjektmenue[] = {
    {.art = Zeilenart::Befehl, .name = "Neu1", .ausfuehren = [](TProjektForm& p) { p.Neu1Click(); },
     .ablage = &TProjektForm::Neu1, .textNr = 1030},
    {.art = Zeilenart::Befehl, .name = "Vorlagenauswahl1",
     .ausfuehren = [](TProjektForm& p) { p.Vorlagenauswahl1Click(); }, .ablage = &TProjektForm::Vorlagenauswahl1,
     .textNr = 1031},
    {.art = Zeilenart::Befehl, .name = "ffnen1", .ausfuehren = [](TProjektForm& p) { p.ffnen1Click(); },
     .ablage = &TProjektForm::ffnen1, .textNr = 1029},
    {.art = Zeilenart::Befehl, .name = "Lschen1", .ausfuehren = [](TProjektForm& p) { p.doDeleteClick(); },
     .ablage = &TProjektForm::Lschen1, .textNr = 1032, .hinweisNr = 981},
    {.art = Zeilenart::Trenner},
    {.art = Zeilenart::Befehl, .name = "Projektdrucken1", .ausfuehren = [](TProjektForm& p) { p.Projdrucken(); },
     .ablage = &TProjektForm::Projektdrucken1, .textNr = 149},
    {.art = Zeilenart::Befehl, .name = "AnsichtOpt", .ausfuehren = [](TProjektForm& p) { p.MenuViewOptionsClick(); },
     .ablage = &TProjektForm::AnsichtOpt, .textNr = 992},
    {.art = Zeilenart::Einschub, .einschub = projekterfassungAnlegen},
    // Its hint and whether it is offered follow the main window's tool.
    {.art = Zeilenart::Befehl, .name = "projtools1", .ausfuehren = [](TProjektForm& p) { p.projtools1Click(); },
     .ablage = &TProjektForm::projtools1, .textNr = 153},
};

QToolButton* knopfAnlegen(TProjektForm& p, const Knopf& k)
{
    auto* b = new QToolButton(p.Werkzeugleiste);
    b->setObjectName(QString::fromLatin1(k.name));
    if (k.bild >= 0)
        b->setIcon(p.style()->standardIcon(static_cast<QStyle::StandardPixmap>(k.bild)));
    b->setAutoRaise(true);
    if (k.tun) {
        QObject::connect(b, &QToolButton::clicked, &p, k.tun);
        // The key works wherever the focus is in this window, also when
        // the tool bar has put the button into its overflow.
        if (k.taste != QKeyCombination()) {
            auto* a = new QAction(&p);
            a->setShortcut(k.taste);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            QObject::connect(a, &QAction::triggered, &p, [b, &p, tun = k.tun] {
                if (b->isEnabled())
                    (p.*tun)();
            });
            p.addAction(a);
        }
    }
    if (k.menue) {
        b->setMenu(p.*k.menue);
        b->setPopupMode(k.aufklappen);
    }
    if (k.textDaneben)
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    p.Werkzeugleiste->addWidget(b);
    return b;
}

void vorlagenmenueAnlegen(TProjektForm& p)
{
    for (const Festeintrag& e : kFesteVorlagen) {
        QAction* a = p.PopupVorlage->addAction(QString());
        a->setObjectName(QString::fromLatin1(e.name));
        a->setData(e.tag);
        p.*e.ablage = a;
    }
    for (QAction* a : {p.useFirst, p.useLast, p.useThis})
        QObject::connect(a, &QAction::triggered, &p, [&p, a] {
            p.PopupVorlage->setDefaultAction(a);
            p.useFirstLastClick(a->data().toInt());
        });
    QObject::connect(p.leereDateiItem, &QAction::triggered, &p, &TProjektForm::leereDateiClick);
    QObject::connect(p.PopupVorlage, &QMenu::aboutToShow, &p, &TProjektForm::PopupVorlagePopup);
}

} // namespace

void TProjektForm::SetzeVorlagenordner(std::function<QString()> ordner)
{
    vorlagenordner() = std::move(ordner);
}

void TProjektForm::SetzeProjekttool(std::function<void()> befehl)
{
    projekttool() = std::move(befehl);
}

void TProjektForm::SetzeStatuszeile(Statuszeile zeile)
{
    statuszeile() = std::move(zeile);
}

QString TProjektForm::lesenStatustext()
{
    const fields::Textgruppen& t = fields::Texte();
    return fields::Text(t.Status, 2) + fields::Text(t.Status, 3);
}

void TProjektForm::fortschrittBeginnen(int maximum, const QString& text)
{
    const Statuszeile& z = statuszeile();
    if (maximum >= 0 && z.FortschrittMaximum)
        z.FortschrittMaximum(maximum);
    fortschritt_ = 0;
    if (z.Fortschritt)
        z.Fortschritt(0);
    if (!text.isNull() && z.Statustext)
        z.Statustext(text);
    if (z.Zeigen)
        z.Zeigen(true);
}

void TProjektForm::fortschrittSchritt()
{
    if (statuszeile().Fortschritt)
        statuszeile().Fortschritt(++fortschritt_);
}

void TProjektForm::fortschrittEnde()
{
    if (statuszeile().Zeigen)
        statuszeile().Zeigen(false);
}

void TProjektForm::baueWerkzeugleiste()
{
    Werkzeugleiste = new QToolBar(this);
    Werkzeugleiste->setObjectName(QStringLiteral("Werkzeugleiste"));
    Werkzeugleiste->setIconSize(QSize(16, 16));
    Werkzeugleiste->setToolButtonStyle(Qt::ToolButtonIconOnly);

    PopupVorlage = new QMenu(this);
    PopupVorlage->setObjectName(QStringLiteral("PopupVorlage"));
    vorlagenmenueAnlegen(*this);
    ProjMenu = new QMenu(this);
    ProjMenu->setObjectName(QStringLiteral("ProjMenu"));
    BefehleAnlegen<TProjektForm>(*this, *ProjMenu, kProjektmenue, nullptr);

    for (const Knopf& k : kKnoepfe) {
        if (!k.name)
            Werkzeugleiste->addSeparator();
        else
            this->*k.ablage = knopfAnlegen(*this, k);
    }

    // The tool bar over the sheets; the table view, when shown, between
    // them, its height shared with the sheets by a splitter.
    auto* aussen = static_cast<QVBoxLayout*>(layout());
    aussen->insertWidget(0, Werkzeugleiste);
    teiler_ = new QSplitter(Qt::Vertical, this);
    teiler_->setObjectName(QStringLiteral("Ansichtsteiler"));
    teiler_->setChildrenCollapsible(false);
    aussen->removeWidget(PanelAlles);
    Gitter = new VGitter(teiler_);
    Gitter->setObjectName(QStringLiteral("VGitter"));
    Gitter->hide();
    Gitter->Eingabe = [this](const QString& titel, const QString& frage, const QString& vorgabe) {
        return editors::FrageText(this, titel, frage, vorgabe);
    };
    teiler_->addWidget(Gitter);
    teiler_->addWidget(PanelAlles);
    teiler_->setStretchFactor(0, 1);
    teiler_->setStretchFactor(1, 3);
    aussen->addWidget(teiler_);
    connect(Gitter, &VGitter::ZeileGewaehlt, this, &TProjektForm::ansichtZeileGewaehlt);
    // A sheet's field stores its text when it is left: the view's row then
    // shows it.
    fokusVerbindung_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* alt, QWidget*) {
        if (alt && AnsichtSichtbar && Ansicht && !Satz().Gespeichert && AktuellerIndex() > 1 && PanelAlles->isAncestorOf(alt)
            && !Satz().Lauf.WirdGeladen && !schreibtInAnsicht_) {
            zeileInAnsicht();
            Gitter->ZeileZeigen(AktuellerIndex() - 2);
        }
    });
    connect(Gitter, &VGitter::ZeileGeaendert, this, &TProjektForm::ansichtZeileGeaendert);
    connect(Gitter, &VGitter::ZeilenUmgeordnet, this, [this] {
        // The shown row is the same position on another line.
        zeigtZeile_ = false;
        knoepfeSetzen();
        beschriftung();
        ProjektChange();
    });
}

void TProjektForm::Beschriften()
{
    auto text = [](int n) { return fields::DbSprachText(n); };
    BefehleBeschriften<TProjektForm>(*this, kProjektmenue, &fields::DbSprachText);
    for (const Knopf& k : kKnoepfe)
        if (k.hinweisNr > 0) {
            (this->*k.ablage)->setToolTip(text(k.hinweisNr));
            (this->*k.ablage)->setStatusTip(text(k.hinweisNr));
        }
    using Feste = std::span<const Festeintrag>;
    for (const Feste eintraege : {Feste(kErfassung), Feste(kFesteVorlagen)})
        for (const Festeintrag& e : eintraege)
            if (e.textNr > 0)
                (this->*e.ablage)->setText(text(e.textNr));
    ProjErfassung->setTitle(text(137));
    View->setText(text(AnsichtSichtbar ? 975 : 972));
    // Not the main menu's "Project" text: its mnemonic is the main menu's,
    // and the button lives in the main window.
    Proj->setText(text(1388));
    Proj->setToolTip(text(136));
    newPos->setToolTip(text(1030).remove(QLatin1Char('&')));
    newPos->setStatusTip(newPos->toolTip());
    projtools1->setStatusTip(text(154).replace(text(154).indexOf(QLatin1String("97")), 2, QString()));
    projtools1->setEnabled(bool(projekttool()));
    // The template items are named by their files; only their hints are
    // in the language. (They stay: one may be the button's default, or the
    // very item whose row is being read.)
    const QList<QAction*> items = PopupVorlage->actions();
    for (int i = kFesteVorlagenEintraege; i < items.size(); ++i) {
        items[i]->setStatusTip(fields::MitArgumenten(text(991), {items[i]->text() + QStringLiteral(".vor")}));
        items[i]->setToolTip(items[i]->statusTip());
    }
    if (AnsichtSichtbar)
        VViewCreate();
}

// ---- rows from templates --------------------------------------------------------

bool TProjektForm::LadeDazu(const QString& vorlage, const QString& titel)
{
    AnsichtUebernehmen();
    positions::TTabTabelle& t = *Tabelle;
    GotoNumA(AktuellerIndex());
    // Whether the table is its file's before the row is appended: a row
    // that goes again leaves it so.
    const bool gespeichert = ProjektGespeichert;
    t.Zeilen().append(positions::SptZeilenText({titel}));
    ProjektChange();
    GotoNumA(t.Count() - 1);
    positions::LadeErgebnis ergebnis;
    {
        fields::WirdGeladen laden(Satz());
        ergebnis = PositionDateiLaden(Satz(), vorlage);
    }
    if (!ergebnis.geladen) {
        // The row would hold nothing but its title: it goes again.
        const QString meldung = ergebnis.meldung.isEmpty() ? fields::Meldungen(86, 87) + vorlage : ergebnis.meldung;
        Satz().setgespeichert(true);
        t.Zeilen().removeLast();
        t.Geaendert = false;
        GotoNummer(t.Count() > 2 ? t.Count() - 1 : 1);
        setpgespeichert(gespeichert);
        platform::messageDlg(meldung, platform::MsgKind::Error, platform::mbOK | platform::mbHelp, 13050, this);
        ProjektAnders(-1);
        return false;
    }
    Verdecken(false);
    RelabelPositionWindow(*this);
    Speichern();
    Satz().setgespeichert(true);
    ProjektAnders(-1);
    return true;
}

void TProjektForm::leereDatei()
{
    AnsichtUebernehmen();
    positions::TTabTabelle& t = *Tabelle;
    GotoNumA(AktuellerIndex());
    t.Zeilen().append(positions::SptZeilenText({QStringLiteral("leere Datei")}));
    ProjektChange();
    GotoNumA(t.Count() - 1);
    // Going to the new row is a row change like any other: the autosave
    // check runs (the row is filled from defaults, not read).
    sicherungPruefen();
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // An empty row: nothing of the row shown before goes into it.
        wieNeu();
        fields::WirdGeladen laden(Satz());
        valves::NeuePositionVorbelegen(Satz());
        if (MediumCBox)
            MediumCBox->setCurrentIndex(0);
        RelabelPositionWindow(*this);
        for (QTabWidget* seiten : {TabbedNotebook1, TabbedNotebook2, TabbedNotebook3}) {
            seiten->show();
            seiten->setCurrentIndex(0);
        }
        editors::UpdateFlashingMenu(*this);
        if (!(Gitter->isVisible() && Gitter->hasFocus()))
            posedit->setFocus();
        Verdecken(false);
        QApplication::restoreOverrideCursor();
    }
    Speichern();
    Satz().setgespeichert(true);
    ProjektAnders(-1);
}

void TProjektForm::Neu1Click()
{
    AnsichtUebernehmen();
    const QString ordner = vorlagenordner() ? vorlagenordner()() : QString();
    const QString standard = QDir(ordner).filePath(QStringLiteral("standard.vor"));
    if (!ordner.isEmpty() && QFileInfo(standard).isFile()) {
        fortschrittBeginnen(100, lesenStatustext());
        LadeDazu(standard, QStringLiteral("pos%1_pos").arg(Tabelle->Count() - 1));
        fortschrittEnde();
        return;
    }
    platform::messageDlg(fields::Meldungen(407, 412), platform::MsgKind::Error, platform::mbOK, 15020, this);
    leereDatei();
}

void TProjektForm::PopupVorlagePopup()
{
    const QString ordner = vorlagenordner() ? vorlagenordner()() : QString();
    QStringList namen;
    if (!ordner.isEmpty())
        for (const QFileInfo& fi : QDir(ordner).entryInfoList({QStringLiteral("*.vor")}, QDir::Files, QDir::Name))
            namen << fi.completeBaseName();
    namen.sort(Qt::CaseInsensitive);
    // Merged with the items of the last pop-up: items of templates gone are
    // removed, new templates get an item at their place.
    QList<QAction*> items = PopupVorlage->actions().mid(kFesteVorlagenEintraege);
    int i = 0;
    for (const QString& name : namen) {
        while (i < items.size() && items[i]->text().compare(name, Qt::CaseInsensitive) < 0) {
            if (PopupVorlage->defaultAction() == items[i])
                PopupVorlage->setDefaultAction(nullptr);
            PopupVorlage->removeAction(items[i]);
            delete items.takeAt(i);
        }
        if (i < items.size() && items[i]->text().compare(name, Qt::CaseInsensitive) == 0) {
            ++i;
            continue;
        }
        auto* a = new QAction(name, PopupVorlage);
        a->setStatusTip(fields::MitArgumenten(fields::DbSprachText(991), {name + QStringLiteral(".vor")}));
        a->setToolTip(a->statusTip());
        connect(a, &QAction::triggered, this, [this, a] { VorlageClick(a); });
        PopupVorlage->insertAction(i < items.size() ? items[i] : nullptr, a);
        items.insert(i++, a);
        if (VorlageTag == -1 && name.toUpper() == QLatin1String("STANDARD")) {
            PopupVorlage->setDefaultAction(a);
            VorlageTag = 0;
        }
    }
    while (i < items.size()) {
        if (PopupVorlage->defaultAction() == items[i])
            PopupVorlage->setDefaultAction(nullptr);
        PopupVorlage->removeAction(items[i]);
        delete items.takeAt(i);
    }
}

void TProjektForm::VorlageClick(QAction* item)
{
    PopupVorlage->setDefaultAction(item);
    const QString ordner = vorlagenordner() ? vorlagenordner()() : QString();
    fortschrittBeginnen(-1, QString());
    LadeDazu(QDir(ordner).filePath(item->text() + QStringLiteral(".vor")),
             QStringLiteral("pos%1_pos").arg(Tabelle->Count()));
    fortschrittEnde();
}

void TProjektForm::newPosClick()
{
    if (QAction* a = PopupVorlage->defaultAction())
        a->trigger();
    else
        leereDateiClick();
}

void TProjektForm::leereDateiClick()
{
    if (VorlageTag == -1) {
        Neu1Click();
        return;
    }
    PopupVorlage->setDefaultAction(leereDateiItem);
    leereDatei();
}

void TProjektForm::Vorlagenauswahl1Click()
{
    AnsichtUebernehmen();
    PopupVorlagePopup();
    const QList<QAction*> items = PopupVorlage->actions();
    QStringList namen;
    for (QAction* a : items)
        namen << a->text().remove(QLatin1Char('&'));
    editors::Tvorlagenauswahl& auswahl = editors::Vorlagenauswahl();
    auswahl.SetzeEintraege(namen);
    if (!auswahl.execute())
        return;
    const int k = auswahl.Index();
    if (k >= 0 && k < items.size())
        items[k]->trigger();
}

void TProjektForm::saveChangesClick()
{
    AnsichtUebernehmen();
    Speichern();
    Satz().setgespeichert(true);
}

// ---- buttons and the saved state --------------------------------------------------

void TProjektForm::knoepfeSetzen()
{
    if (!Werkzeugleiste)
        return;
    const int n = AktuellerIndex();
    const bool zeile = n > 1;
    doDelete->setEnabled(zeile);
    Lschen1->setEnabled(zeile);
    goFirst->setEnabled(zeile && n > 2);
    goPrior->setEnabled(zeile && n > 2);
    goNext->setEnabled(zeile && n < Tabelle->Count() - 1);
    goLast->setEnabled(zeile && n < Tabelle->Count() - 1);
    // An empty project can still go to its rows once it has some.
    if (!zeile && Tabelle->Count() > 2) {
        goFirst->setEnabled(true);
        goLast->setEnabled(true);
    }
    SetzUndo();
    if (zeile != zeigtZeile_) {
        zeigtZeile_ = zeile;
        emit positionGezeigt(zeile);
    }
}

void TProjektForm::SetzUndo()
{
    if (!Werkzeugleiste)
        return;
    const bool offen = AktuellerIndex() > 1 && !Satz().Gespeichert;
    DoUndo->setEnabled(offen);
    saveChanges->setEnabled(offen);
}

// ---- the table view --------------------------------------------------------------

void TProjektForm::ViewClick()
{
    AnsichtSichtbar = !AnsichtSichtbar;
    AnsichtHatteFokus = AnsichtSichtbar;
    if (AnsichtSichtbar) {
        Gitter->show();
        // A few rows at least, whatever room the sheets ask for.
        Gitter->setMinimumHeight(Gitter->verticalHeader()->defaultSectionSize() * 6);
        VViewCreate();
        Gitter->setFocus();
    } else {
        ViewSave();
        Gitter->hide();
        Ansicht.reset();
        Gitter->Zeigen(nullptr, -1);
        View->setText(fields::DbSprachText(972));
    }
}

void TProjektForm::VViewCreate()
{
    View->setText(fields::DbSprachText(975));
    // Rows not yet written back are shown as the window has them.
    if (!Satz().Gespeichert && AktuellerIndex() > 1)
        zeileInAnsicht();
    Gitter->Zeigen(nullptr, -1);
    if (positions::ViewSpalten().empty())
        positions::ViewSpalten() = positions::StandardAnsicht();
    auto ansicht = std::make_unique<positions::TProjektAnsicht>(*Tabelle);
    ansicht->Aufbauen(positions::ViewSpalten());
    Gitter->DirektSchreiben = fields::Optionen().Direktschreibrecht;
    Gitter->Zeigen(ansicht.get(), AktuellerIndex() - 2);
    Ansicht = std::move(ansicht);
}

void TProjektForm::ProjektAnders(int modus)
{
    if (!AnsichtSichtbar || !Ansicht)
        return;
    if (modus >= 2 && AktuellerIndex() > 1) {
        Gitter->ZeileZeigen(AktuellerIndex() - 2);
        return;
    }
    // Rows added, removed or reordered, or columns added: built anew.
    VViewCreate();
}

void TProjektForm::zeileInAnsicht()
{
    // The record goes into its row and stays marked unsaved, so it is
    // written again with its revision date when it is left.
    if (Verdeckt())
        return;
    const bool gespeichert = Satz().Gespeichert;
    const bool vorher = schreibtInAnsicht_;
    schreibtInAnsicht_ = true;
    positions::PositionInZeileSchreiben(*Tabelle, Satz(), false);
    if (!gespeichert && Satz().Gespeichert)
        Satz().setgespeichert(false);
    schreibtInAnsicht_ = vorher;
}

void TProjektForm::ansichtZeileGeaendert(int zeile)
{
    ProjektChange();
    if (zeile + 2 != AktuellerIndex())
        return;
    // The view wrote into the shown row: the position shows it at once,
    // and the user goes on typing in the view.
    const bool imGitter = Gitter->hasFocus() || Gitter->isAncestorOf(QApplication::focusWidget());
    zeileLesen();
    Satz().setgespeichert(false);
    if (imGitter)
        Gitter->setFocus();
}

void TProjektForm::ansichtZeileGewaehlt(int zeile)
{
    if (zeile + 2 == AktuellerIndex())
        return;
    Klickauswahl = true;
    GotoNummer(zeile + 2);
    Klickauswahl = false;
}

void TProjektForm::AnsichtUebernehmen()
{
    ViewSave();
}

void TProjektForm::ViewSave()
{
    // A cell editor still open goes into its row.
    if (AnsichtSichtbar)
        Gitter->EditorSchliessen();
}

void TProjektForm::AnsichtZeileGewechselt(int zeile)
{
    knoepfeSetzen();
    if (!AnsichtSichtbar || !Ansicht)
        return;
    if (zeile - 2 >= Gitter->model()->rowCount()) {
        VViewCreate();
        return;
    }
    Gitter->SetzeAktuelleZeile(zeile > 1 ? zeile - 2 : -1);
    if (!Klickauswahl && zeile > 1)
        Gitter->setCurrentIndex(Gitter->model()->index(zeile - 2, std::max(Gitter->currentIndex().column(), 0)));
}

void TProjektForm::MenuViewOptionsClick()
{
    AnsichtUebernehmen();
    editors::TViewOptions optionen(positions::ViewSpalten(), Tabelle->Kennungen().Zellen(), this);
    optionen.Eingabe = [this](const QString& titel, const QString& frage, const QString& vorgabe) {
        return editors::FrageText(this, titel, frage, vorgabe);
    };
    optionen.Uebernehmen = [this](const std::vector<positions::AnsichtsEintrag>& spalten) {
        positions::ViewSpalten() = spalten;
        if (AnsichtSichtbar)
            VViewCreate();
    };
    optionen.exec();
}

void TProjektForm::projtools1Click()
{
    AnsichtUebernehmen();
    if (projekttool())
        projekttool()();
}

} // namespace sheets
