// The project window's own controls: the tool bar with the row navigation,
// the project menu, the template menu and the table view of all rows.
#include "sheets/projektform.h"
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

constexpr int kFesteVorlagenEintraege = 4;

} // namespace

void TProjektForm::SetzeVorlagenordner(std::function<QString()> ordner)
{
    vorlagenordner() = std::move(ordner);
}

void TProjektForm::SetzeProjekttool(std::function<void()> befehl)
{
    projekttool() = std::move(befehl);
}

void TProjektForm::baueWerkzeugleiste()
{
    Werkzeugleiste = new QToolBar(this);
    Werkzeugleiste->setObjectName(QStringLiteral("Werkzeugleiste"));
    Werkzeugleiste->setIconSize(QSize(16, 16));
    Werkzeugleiste->setToolButtonStyle(Qt::ToolButtonIconOnly);

    auto knopf = [this](const char* name, QStyle::StandardPixmap bild, const QKeySequence& taste,
                        void (TProjektForm::*handler)()) {
        auto* k = new QToolButton(Werkzeugleiste);
        k->setObjectName(QString::fromLatin1(name));
        k->setIcon(style()->standardIcon(bild));
        k->setAutoRaise(true);
        if (handler)
            connect(k, &QToolButton::clicked, this, handler);
        // The key works wherever the focus is in this window, also when
        // the tool bar has put the button into its overflow.
        if (!taste.isEmpty() && handler) {
            auto* a = new QAction(this);
            a->setShortcut(taste);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            connect(a, &QAction::triggered, this, [k, this, handler] {
                if (k->isEnabled())
                    (this->*handler)();
            });
            addAction(a);
        }
        Werkzeugleiste->addWidget(k);
        return k;
    };
    // The row keys of a spreadsheet would go to the sheet's grids; the row
    // of the project moves with Alt.
    goFirst = knopf("goFirst", QStyle::SP_MediaSkipBackward, QKeySequence(Qt::ALT | Qt::Key_Home),
                    &TProjektForm::goFirstClick);
    goPrior = knopf("goPrior", QStyle::SP_MediaSeekBackward, QKeySequence(Qt::ALT | Qt::Key_PageUp),
                    &TProjektForm::goPriorClick);
    goNext = knopf("goNext", QStyle::SP_MediaSeekForward, QKeySequence(Qt::ALT | Qt::Key_PageDown),
                   &TProjektForm::goNextClick);
    goLast = knopf("goLast", QStyle::SP_MediaSkipForward, QKeySequence(Qt::ALT | Qt::Key_End),
                   &TProjektForm::goLastClick);
    Werkzeugleiste->addSeparator();

    PopupVorlage = new QMenu(this);
    PopupVorlage->setObjectName(QStringLiteral("PopupVorlage"));
    auto fest = [this](const char* name, int tag) {
        QAction* a = PopupVorlage->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        a->setData(tag);
        return a;
    };
    useFirst = fest("useFirst", 1);
    useLast = fest("useLast", 2);
    useThis = fest("useThis", 3);
    leereDateiItem = fest("leereDateiItem", 0);
    for (QAction* a : {useFirst, useLast, useThis})
        connect(a, &QAction::triggered, this, [this, a] {
            PopupVorlage->setDefaultAction(a);
            VorlageTag = 0;
            useFirstLastClick(a->data().toInt());
        });
    connect(leereDateiItem, &QAction::triggered, this, &TProjektForm::leereDateiClick);
    connect(PopupVorlage, &QMenu::aboutToShow, this, &TProjektForm::PopupVorlagePopup);
    newPos = knopf("newPos", QStyle::SP_FileIcon, QKeySequence(Qt::ALT | Qt::Key_Insert), &TProjektForm::newPosClick);
    newPos->setMenu(PopupVorlage);
    newPos->setPopupMode(QToolButton::MenuButtonPopup);
    doDelete = knopf("doDelete", QStyle::SP_TrashIcon, QKeySequence(), &TProjektForm::doDeleteClick);
    DoUndo = knopf("DoUndo", QStyle::SP_BrowserReload, QKeySequence(), &TProjektForm::DoUndoClick);
    saveChanges = knopf("saveChanges", QStyle::SP_DialogApplyButton, QKeySequence(),
                        &TProjektForm::saveChangesClick);
    Werkzeugleiste->addSeparator();

    View = knopf("View", QStyle::SP_FileDialogDetailedView, QKeySequence(Qt::ALT | Qt::Key_V),
                 &TProjektForm::ViewClick);
    View->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    ProjMenu = new QMenu(this);
    ProjMenu->setObjectName(QStringLiteral("ProjMenu"));
    auto eintrag = [this](QMenu* menue, const char* name, void (TProjektForm::*handler)()) {
        QAction* a = menue->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        if (handler)
            connect(a, &QAction::triggered, this, handler);
        return a;
    };
    Neu1 = eintrag(ProjMenu, "Neu1", &TProjektForm::Neu1Click);
    Vorlagenauswahl1 = eintrag(ProjMenu, "Vorlagenauswahl1", &TProjektForm::Vorlagenauswahl1Click);
    ffnen1 = eintrag(ProjMenu, "ffnen1", &TProjektForm::ffnen1Click);
    Lschen1 = eintrag(ProjMenu, "Lschen1", &TProjektForm::doDeleteClick);
    ProjMenu->addSeparator();
    Projektdrucken1 = eintrag(ProjMenu, "Projektdrucken1", &TProjektForm::Projdrucken);
    AnsichtOpt = eintrag(ProjMenu, "AnsichtOpt", &TProjektForm::MenuViewOptionsClick);
    ProjErfassung = ProjMenu->addMenu(QString());
    ProjErfassung->setObjectName(QStringLiteral("ProjErfassung"));
    auto* gruppe = new QActionGroup(this);
    for (QAction** a : {&revision1, &alternativ1, &frag1}) {
        *a = ProjErfassung->addAction(QString());
        (*a)->setCheckable(true);
        gruppe->addAction(*a);
    }
    revision1->setObjectName(QStringLiteral("revision1"));
    alternativ1->setObjectName(QStringLiteral("alternativ1"));
    frag1->setObjectName(QStringLiteral("frag1"));
    alternativ1->setChecked(true);
    projtools1 = eintrag(ProjMenu, "projtools1", &TProjektForm::projtools1Click);

    Proj = new QToolButton(Werkzeugleiste);
    Proj->setObjectName(QStringLiteral("Proj"));
    Proj->setMenu(ProjMenu);
    Proj->setPopupMode(QToolButton::InstantPopup);
    Proj->setAutoRaise(true);
    Werkzeugleiste->addWidget(Proj);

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
        return FrageText(this, titel, frage, vorgabe);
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
    const fields::Textgruppen& t = fields::Texte();
    auto text = [](int n) { return fields::DbSprachText(n); };
    AnsichtOpt->setText(text(992));
    ProjErfassung->setTitle(text(137));
    frag1->setText(text(903));
    revision1->setText(text(514));
    alternativ1->setText(text(513));
    View->setText(text(AnsichtSichtbar ? 975 : 972));
    Projektdrucken1->setText(text(149));
    Lschen1->setText(text(1032));
    ffnen1->setText(text(1029));
    Neu1->setText(text(1030));
    Vorlagenauswahl1->setText(text(1031));
    Proj->setText(text(135));
    Proj->setToolTip(text(136));
    projtools1->setText(text(153));
    projtools1->setStatusTip(text(154).replace(text(154).indexOf(QLatin1String("97")), 2, QString()));
    projtools1->setEnabled(bool(projekttool()));
    auto hinweis = [](QWidget* w, const QString& h) {
        w->setToolTip(h);
        w->setStatusTip(h);
    };
    hinweis(doDelete, text(981));
    Lschen1->setStatusTip(text(981));
    hinweis(goFirst, text(982));
    hinweis(goPrior, text(983));
    hinweis(saveChanges, text(984));
    hinweis(goNext, text(985));
    hinweis(goLast, text(986));
    hinweis(DoUndo, text(987));
    hinweis(newPos, text(1030).remove(QLatin1Char('&')));
    useFirst->setText(text(988));
    useLast->setText(text(989));
    useThis->setText(text(990));
    leereDateiItem->setText(fields::Text(t.Datei, 17));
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
    t.Zeilen().append(positions::SptZeilenText({titel}));
    ProjektChange();
    GotoNumA(t.Count() - 1);
    LadeErgebnis ergebnis;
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
        UpdateFlashingMenu(*this);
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
        LadeDazu(standard, QStringLiteral("pos%1_pos").arg(Tabelle->Count() - 1));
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
    VorlageTag = 0;
    const QString ordner = vorlagenordner() ? vorlagenordner()() : QString();
    LadeDazu(QDir(ordner).filePath(item->text() + QStringLiteral(".vor")),
             QStringLiteral("pos%1_pos").arg(Tabelle->Count()));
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
    Tvorlagenauswahl& auswahl = Vorlagenauswahl();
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
    TViewOptions optionen(positions::ViewSpalten(), Tabelle->Kennungen().Zellen(), this);
    optionen.Eingabe = [this](const QString& titel, const QString& frage, const QString& vorgabe) {
        return FrageText(this, titel, frage, vorgabe);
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
