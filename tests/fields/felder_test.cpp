/*
 * Tests the field tree, the binding of fields to controls, and the rules that decide when the
 * program may overwrite a field, all on the FelderTest fixture's position, valve and column. A
 * walk with MacheAlle or Beschriften reaches a node before its children, and reaches children in
 * their order under the owner. A field's key picks its INI entries by variant. User input goes
 * through FeldVerlassen and program writes go through Setz; both are governed by the Geschuetzt
 * and Fragen flags that HoleVentAntImmerChange sets from each field's NieImmerListe entry. Tests
 * share the fixture's ini, NieImmerListe and position, so each sets the entries it relies on
 * before it creates fields.
 */
#include "felder_testdaten.h"

#include "platform/dialogs.h"
#include "fields/optionen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace feldtest;

namespace {

// ---- Tree and binding ----

// Records the order in which a walk reaches the objects.
struct Spur : TBasisFeld {
    // Each override appends a letter and the object's name to a shared log, so a test can read the
    // order a walk used: L for LadenSelbst, S for SpeichernSelbst, B for BeschriftenSelbst, t for
    // testl, D for SetzeDllWerte, H for HoleVentAntImmerChange.
    Spur(TBasisFeld* owner, std::string name, std::vector<std::string>& log)
        : TBasisFeld(owner)
        , name_(std::move(name))
        , log_(log)
    {
    }
    void LadenSelbst() override { log_.push_back("L" + name_); }
    void SpeichernSelbst() override { log_.push_back("S" + name_); }
    void BeschriftenSelbst() override { log_.push_back("B" + name_); }
    void testl() override { log_.push_back("t" + name_); }
    void SetzeDllWerte() override { log_.push_back("D" + name_); }
    void HoleVentAntImmerChange() override { log_.push_back("H" + name_); }

    std::string name_;
    // Held by reference, so the log must outlive every Spur that writes to it.
    std::vector<std::string>& log_;
};

TEST_F(FelderTest, MacheAlleVisitsParentsFirstAndChildrenInOwnershipOrder)
{
    std::vector<std::string> log;
    // The root has no owner; the cast to TBasisFeld* selects the constructor that takes an owner.
    auto* wurzel = new Spur(static_cast<TBasisFeld*>(nullptr), "r", log);
    auto* a = new Spur(wurzel, "a", log);
    new Spur(a, "a1", log);
    new Spur(a, "a2", log);
    auto* b = new Spur(wurzel, "b", log);
    new Spur(b, "b1", log);

    wurzel->MacheAlle(FeldOperation::LadenSelbst);
    // Depth first: each node comes before its children, and children come in the order they were
    // created under their owner.
    EXPECT_EQ(log, (std::vector<std::string>{"Lr", "La", "La1", "La2", "Lb", "Lb1"}));
    log.clear();
    wurzel->MacheAlle(FeldOperation::SpeichernSelbst);
    wurzel->MacheAlle(FeldOperation::SetzeDllWerte);
    wurzel->MacheAlle(FeldOperation::HoleVentAntImmerChange);
    // Three walks over six nodes give 18 entries. Entries 6 and 12 are where the second and third
    // walks begin, each again at the root.
    EXPECT_EQ(log.size(), 18u);
    EXPECT_EQ(log[6], "Dr");
    EXPECT_EQ(log[12], "Hr");
    log.clear();
    wurzel->Beschriften();
    // Beschriften calls BeschriftenSelbst and then testl on a node before it moves on to that
    // node's children.
    EXPECT_EQ(log, (std::vector<std::string>{"Br", "tr", "Ba", "ta", "Ba1", "ta1", "Ba2", "ta2", "Bb", "tb", "Bb1",
                                             "tb1"}));

    // Freeing a child takes it out of its owner's list.
    delete a;
    // The root had two children; after deleting a, only b is left.
    EXPECT_EQ(wurzel->ComponentCount(), 1);
    delete wurzel;
}

TEST_F(FelderTest, EinfuegenNachMovesWithinTheOwnersOrder)
{
    std::vector<std::string> log;
    TBasisFeld wurzel(static_cast<TBasisFeld*>(nullptr));
    auto* a = new Spur(&wurzel, "a", log);
    auto* b = new Spur(&wurzel, "b", log);
    auto* c = new Spur(&wurzel, "c", log);
    auto* fremd = new Spur(a, "a1", log);
    // Concatenates the names of the root's direct children in their current order.
    auto reihe = [&] {
        std::string r;
        for (int i = 0; i < wurzel.ComponentCount(); ++i)
            r += static_cast<Spur*>(wurzel.Components(i))->name_;
        return r;
    };
    // c moves to just after a, so abc becomes acb.
    EXPECT_TRUE(c->EinfuegenNach(a));
    EXPECT_EQ(reihe(), "acb");
    // a moves after b, which is the last entry, so acb becomes cba.
    EXPECT_TRUE(a->EinfuegenNach(b)); // after the last
    EXPECT_EQ(reihe(), "cba");
    EXPECT_TRUE(b->EinfuegenNach(c)); // already there
    EXPECT_EQ(reihe(), "cba");
    // Each refused call returns false and leaves the order as it was, as the check after the last
    // call confirms.
    EXPECT_FALSE(b->EinfuegenNach(fremd)); // not of the same owner
    EXPECT_FALSE(b->EinfuegenNach(b));
    EXPECT_FALSE(b->EinfuegenNach(nullptr));
    EXPECT_FALSE(wurzel.EinfuegenNach(a)); // no owner
    EXPECT_EQ(reihe(), "cba");
    delete b; // the moved object still leaves the list when freed
    EXPECT_EQ(reihe(), "ca");
}

TEST_F(FelderTest, HookComesFromTheOwner)
{
    auto* f = feld<TPFeldEdit>(kEdit);
    // Hook passes down from the owner: the valve's Hook is the position, and so is the Hook of the
    // field beneath it.
    EXPECT_EQ(ventil->Hook, &pos);
    EXPECT_EQ(f->Hook, &pos);
    EXPECT_EQ(f->Feldnummer, kEdit); // from the column's Tag
    EXPECT_EQ(f->Schluessel, u"header\\remark"_s);
    EXPECT_EQ(f->Steuerart, 0);
    // A field built without an owner has no Hook.
    TBasisFeld lose;
    EXPECT_EQ(lose.Hook, nullptr);
}

TEST_F(FelderTest, EntryNameByVariant)
{
    ini.SetText(u"[process]\r\nq=a\r\nq_ui=b\r\nq_v=c\r\nq1=d\r\nq3=f\r\n"_s);
    auto* f = feld<TPFeldNumerisch>(kMenge);
    // Variant -2 reads the bare key q, -1 reads q_ui, 0 reads q_v, and n of 1 or more reads q
    // followed by n. The file has no q2, so variant 2 reads an empty text.
    const std::pair<int, const char*> cases[] = {{-2, "a"}, {-1, "b"}, {0, "c"}, {1, "d"}, {2, ""}, {3, "f"}};
    for (auto [variant, text] : cases)
        EXPECT_EQ(f->LeseWert(variant), QString::fromLatin1(text)) << variant;

    // Writing uses the same naming, so variant 2 writes q2 and variant -1 writes q_ui.
    f->SchreibeWert(u"x"_s, 2);
    f->SchreibeWert(u"y"_s, -1);
    EXPECT_EQ(ini.ReadString(u"process"_s, u"q2"_s, {}), u"x"_s);
    EXPECT_EQ(ini.ReadString(u"process"_s, u"q_ui"_s, {}), u"y"_s);

    // A key without a backslash names no entry; no INI source reads empty.
    auto* lonely = feld<TPFeldEdit>(kOhneStrich);
    // The section holds an entry with an empty name, yet the key without a backslash still reads
    // nothing.
    ini.SetText(u"[lonely]\r\n=z\r\n"_s);
    EXPECT_EQ(lonely->LeseWert(-2), QString());
    pos.IniQuelle = nullptr;
    EXPECT_EQ(f->LeseWert(-2), QString());
    f->SchreibeWert(u"nowhere"_s, -2); // nothing happens
}

TEST_F(FelderTest, BindingToEditComboAndGridCell)
{
    QLineEdit edit;
    QComboBox combo;
    combo.setEditable(true);
    QTableWidget grid(2, 2);
    // Steuerbindung gives one text and tag interface over a line edit, an editable combo and a
    // grid cell; each starts with tag 0.
    for (Steuerbindung s : {Steuerbindung(&edit), Steuerbindung(&combo), Steuerbindung(&grid, 1, 1)}) {
        s.setText(u"12.5"_s);
        EXPECT_EQ(s.text(), u"12.5"_s);
        EXPECT_EQ(s.tag(), 0);
        s.setTag(513);
        EXPECT_EQ(s.tag(), 513);
    }
    // The grid binding writes into the item at row 1, column 1.
    EXPECT_EQ(grid.item(1, 1)->text(), u"12.5"_s);
    // A default Steuerbindung is bound to nothing and converts to false.
    EXPECT_FALSE(Steuerbindung());
}

// ---- User input ----

TEST_F(FelderTest, UserInputThroughTheEditorProtectsTheValue)
{
    NieImmerListe[kEdit] = nachMeldung;
    auto* f = feld<TPFeldEdit>(kEdit);
    QWidget editor;
    auto* edit = new QLineEdit(&editor);
    edit->setProperty("Tag", 1); // a value control of grid column 1
    spalte->EditorOffen = true;
    f->Text = u"old"_s;
    f->StarteInitControl(edit);
    EXPECT_EQ(edit->text(), u"old"_s);

    // The results are marked current and the position saved, so the checks after the commit can
    // show both being reset.
    pos.MarkValveResultsCurrent();
    pos.Gespeichert = true;
    edit->setText(u"new"_s);
    editiert = true; // the editor saw typing
    const int neu = spalte->neuGezeichnet;
    FeldVerlassen(f, edit, editiert);

    // FeldVerlassen resets the caller's editiert flag. That is why the second leave below, with no
    // typing in between, commits nothing.
    EXPECT_FALSE(editiert);
    EXPECT_EQ(f->Text, u"new"_s);
    EXPECT_TRUE(f->Feldflags & feldflag::Geschuetzt);
    EXPECT_EQ(edit->property("Tag").toInt(), 513); // the editor paints the mark
    EXPECT_GT(spalte->neuGezeichnet, neu);
    EXPECT_EQ(ventil->nachLaden, 1);
    EXPECT_EQ(ventil->spalten, 1);
    EXPECT_FALSE(pos.Gespeichert);
    EXPECT_FALSE(pos.VentilErgebnisseAktuell());

    // Leaving without a change commits nothing.
    FeldVerlassen(f, edit, editiert);
    EXPECT_EQ(ventil->nachLaden, 1);

    // Emptying the field drops its protection.
    edit->setText(QString());
    // Committing an empty text clears both Geschuetzt and Fragen, in line with the rule that an
    // empty value is never protected.
    editiert = true;
    FeldVerlassen(f, edit, editiert);
    EXPECT_FALSE(f->Feldflags & (feldflag::Geschuetzt | feldflag::Fragen));
}

TEST_F(FelderTest, EditableComboCommitsWhenItsTextDiffers)
{
    // The kKennl row gives a three-entry list, and the combo it binds to is editable, so a text
    // outside the list can be entered.
    auto* f = feld<TPFeldCombo>(kKennl);
    QComboBox box;
    f->StarteInitControl(&box);
    EXPECT_TRUE(box.isEditable());
    EXPECT_EQ(box.count(), 3);
    box.setEditText(u"equal %"_s);
    FeldVerlassen(f, &box, editiert); // no typing seen, but the text differs
    // "equal %" is entry 1, so the index is found from the combo's text.
    EXPECT_EQ(f->ListenIndex, 1);
    box.setEditText(u"special"_s); // a free entry
    FeldVerlassen(f, &box, editiert);
    // A text that matches no entry leaves the index at -1 and keeps the text itself.
    EXPECT_EQ(f->ListenIndex, -1);
    EXPECT_EQ(f->Text, u"special"_s);
}

TEST_F(FelderTest, ReadOnlyFieldKeepsItsFlags)
{
    NieImmerListe[kNurLesen] = nachMeldung;
    auto* f = feld<TPFeldNumerisch>(kNurLesen);
    // Fragen is set beforehand so the check covers both flags: neither the commit nor the takeover
    // call may change a read-only field's flags.
    f->Feldflags |= feldflag::Fragen;
    const auto vorher = f->Feldflags;
    QLineEdit edit;
    f->StarteInitControl(&edit);
    edit.setText(u"3"_s);
    editiert = true;
    FeldVerlassen(f, &edit, editiert);
    f->HoleVentAntImmerChange();
    EXPECT_EQ(f->Feldflags, vorher);
}

// ---- Change notification ----

TEST_F(FelderTest, ListenersRunOnlyWithinTheAllowedDepth)
{
    auto* f = feld<TPFeldNumerisch>(kMenge);
    int gerufen = 0;
    // The listener notifies again from inside itself. With depth 1 that nested call must not run
    // the listener, so the count stays at one.
    f->Zuhoerer.push_back([&](TPosFeld* x) {
        ++gerufen;
        EXPECT_EQ(x, f);
        x->AenderungMelden(); // nested: deeper than allowed
    });
    f->AenderungMelden();
    EXPECT_EQ(gerufen, 0); // limit 0: no listener
    pos.AenderungsTiefe = 1;
    f->AenderungMelden();
    EXPECT_EQ(gerufen, 1);
    // Meldetiefe drops back to 0 once the outer call returns, so the next notification starts from
    // the top again.
    EXPECT_EQ(pos.Meldetiefe, 0);
}

// ---- Takeover protection ----

TEST_F(FelderTest, HoleVentAntImmerChangeOverTheModes)
{
    struct Case {
        TNieImmer eintrag;
        int kategoriemodus; // of wieRohr
        std::uint16_t vorher;
        std::uint16_t nachher;
    };
    // nix leaves the flags alone, nieNie adds Geschuetzt, nachMeldung turns Geschuetzt into
    // Fragen, and immerimmer clears both. wieRohr follows the category mode: 0 protects, 1 asks
    // and 2 clears.
    constexpr std::uint16_t G = feldflag::Geschuetzt, F = feldflag::Fragen;
    const Case cases[] = {
        {nix, 0, F, F},         // takes no part
        {nieNie, 0, F, G | F},  // never: protected, the ask bit stays
        {nachMeldung, 0, G, F}, // after a message: ask
        {immerimmer, 0, G | F, 0},
        {wieRohr, 0, 0, G},
        {wieRohr, 1, G, F},
        {wieRohr, 2, G | F, 0},
    };
    for (const Case& c : cases) {
        NieImmerListe[kEdit] = c.eintrag;
        // The options are global, so each case sets the category mode it needs before the field is
        // created.
        Optionen().Kategoriemodus[wieRohr - 4] = c.kategoriemodus;
        auto* f = feld<TPFeldEdit>(kEdit);
        f->Text = u"5"_s;
        f->Feldflags = c.vorher;
        f->HoleVentAntImmerChange();
        EXPECT_EQ(f->Feldflags & (G | F), c.nachher) << int(c.eintrag) << " " << c.kategoriemodus;
        // An empty value is never protected.
        f->Text.clear();
        f->HoleVentAntImmerChange();
        EXPECT_EQ(f->Feldflags & (G | F), 0);
        // Each case deletes its field, so the next feld<TPFeldEdit> starts with fresh flags.
        delete f;
    }
}

TEST_F(FelderTest, CategoryWalkTouchesOnlyItsCategory)
{
    NieImmerListe[kEdit] = wieRohr;
    NieImmerListe[kMenge] = wieMed;
    auto* rohr = feld<TPFeldEdit>(kEdit);
    auto* medium = feld<TPFeldNumerisch>(kMenge);
    rohr->Text = medium->Text = u"1"_s;
    // With the takeover category set to wieMed, the walk changes only fields whose entry is wieMed
    // and leaves the wieRohr field unprotected.
    pos.Lauf.Uebernahmekategorie = wieMed;
    ventil->MacheAlle(FeldOperation::HoleVentAntImmerChange);
    EXPECT_EQ(rohr->Feldflags & feldflag::Geschuetzt, 0);
    EXPECT_NE(medium->Feldflags & feldflag::Geschuetzt, 0);
}

TEST_F(FelderTest, TakeoverAfterMessageAsksOnceAndNoOverwrites)
{
    NieImmerListe[kMenge] = nachMeldung;
    auto* f = feld<TPFeldNumerisch>(kMenge);
    f->Text = u"10"_s;
    // A non-empty value under nachMeldung gets Fragen, which is what makes the next Setz ask.
    f->HoleVentAntImmerChange();
    ASSERT_TRUE(f->Feldflags & feldflag::Fragen);

    // The scripted answer No lets Setz overwrite and drops Fragen, so the later Setz neither asks
    // nor is refused.
    platform::ScriptedAnswerer antworten({platform::ModalResult::No});
    f->Setz(20);
    ASSERT_EQ(antworten.count(), 1);
    const platform::MessageRequest& frage = antworten.requests()[0];
    EXPECT_EQ(frage.text, u"Keep the value of flow?"_s);
    EXPECT_EQ(frage.helpContext, 484805);
    EXPECT_EQ(frage.buttons, platform::mbYes | platform::mbNo | platform::mbHelp);
    EXPECT_EQ(f->Text, u"20"_s); // No: overwritten
    f->Setz(30);                  // not asked again, not protected
    EXPECT_EQ(antworten.count(), 1);
    EXPECT_EQ(f->Text, u"30"_s);
}

TEST_F(FelderTest, TakeoverAfterMessageYesKeepsAndProtects)
{
    NieImmerListe[kMenge] = nachMeldung;
    auto* f = feld<TPFeldNumerisch>(kMenge);
    f->Text = u"10"_s;
    f->HoleVentAntImmerChange();
    // Yes keeps the old text and turns Fragen into Geschuetzt, so later program writes are refused
    // without a question.
    platform::ScriptedAnswerer antworten({platform::ModalResult::Yes});
    f->Setz(20);
    EXPECT_EQ(f->Text, u"10"_s);
    EXPECT_TRUE(f->Feldflags & feldflag::Geschuetzt);
    f->Setz(30); // refused without asking
    EXPECT_EQ(antworten.count(), 1);
    EXPECT_EQ(f->Text, u"10"_s);
}

TEST_F(FelderTest, KvsFieldAsksWithItsCompanionsText)
{
    NieImmerListe[kKvs] = nachMeldung;
    auto* f = feld<TPFeldNumerisch>(kKvs);
    new TPFeldEinheit(f);
    f->Text = u"4"_s;
    f->HoleVentAntImmerChange();
    platform::ScriptedAnswerer antworten({platform::ModalResult::Cancel});
    // The question names the companion's text rather than the field's own. Cancel keeps the value
    // just as Yes does.
    EXPECT_FALSE(f->DarfUeberschreiben()); // any answer but No keeps the value
    EXPECT_EQ(antworten.requests()[0].text, u"Keep the value of bar?"_s);
}

TEST_F(FelderTest, OnlyEmptyFieldsWhileNurLeereFelder)
{
    auto* voll = feld<TPFeldNumerisch>(kMenge);
    auto* leer = feld<TPFeldNumerisch>(kDp);
    voll->Text = u"1"_s;
    // While NurLeereFelder is set, Setz writes only into fields that are empty and not protected.
    pos.NurLeereFelder = true;
    voll->Setz(2);
    leer->Setz(2);
    EXPECT_EQ(voll->Text, u"1"_s);
    EXPECT_EQ(leer->Text, u"2"_s);
    leer->Text.clear();
    leer->Feldflags |= feldflag::Geschuetzt; // empty but the user's own
    leer->Setz(3);
    EXPECT_EQ(leer->Text, QString());
}

// ---- Number fields ----

TEST_F(FelderTest, SetzIgnoresRelativeChangesBelowOnePartInTenThousand)
{
    struct Case {
        double vorschlag;
        const char* text;
    };
    // Each case measures against 100. 100.005 and 99.995 differ from it by 5e-5 and are ignored;
    // 100.02 differs by 2e-4 and is taken. 0 and -100 are far past the threshold.
    const Case cases[] = {{100.005, "100"}, {99.995, "100"}, {100.02, "100.02"}, {0, "0"}, {-100, "-100"}};
    for (const Case& c : cases) {
        auto* f = feld<TPFeldNumerisch>(kMenge);
        f->Text = u"100"_s;
        f->Setz(c.vorschlag);
        EXPECT_EQ(f->Text, QString::fromLatin1(c.text)) << c.vorschlag;
        delete f;
    }
    // 0 on an empty field is no change at all.
    auto* f = feld<TPFeldNumerisch>(kMenge);
    f->Setz(0);
    EXPECT_EQ(f->Text, QString());
    EXPECT_TRUE(f->Feldflags & feldflag::Numerisch);
}

TEST_F(FelderTest, EditFieldLoadsAndSavesItsText)
{
    // The leading and trailing spaces of the stored text survive both the load and the text
    // comparison.
    ini.SetText(u"[header]\r\nremark=  as typed \r\n"_s);
    auto* f = feld<TPFeldEdit>(kEdit);
    ventil->MacheAlle(FeldOperation::LadenSelbst);
    EXPECT_EQ(f->Text, u"  as typed "_s);
    f->Text = u"other"_s;
    ventil->MacheAlle(FeldOperation::SpeichernSelbst);
    EXPECT_EQ(ini.ReadString(u"header"_s, u"remark"_s, {}), u"other"_s);
}

TEST_F(FelderTest, BenchShowsBothEnds)
{
    // The bench shows Drittfeld and Zweitfeld joined by " ... ", with Drittfeld first.
    auto* bench = feld<TPFeldBench>(kDp);
    auto* links = new TPFeldNumerisch(bench, kDp);
    auto* rechts = new TPFeldNumerisch(bench, kDp);
    bench->Drittfeld = links;
    bench->Zweitfeld = rechts;
    links->Text = u"0.2"_s;
    rechts->Text = u"1"_s;
    EXPECT_EQ(bench->AnzeigeText(0), u"0.2 ... 1"_s);

    // Shown only while the column's editor is open; the parts are owned by
    // the bench, their column is the bench's column.
    QLineEdit a, b;
    links->Steuerelement = &a;
    rechts->Steuerelement = &b;
    // While the column's editor is closed, ZeigeWert leaves the parts' controls empty.
    bench->ZeigeWert();
    EXPECT_EQ(a.text(), QString());
    spalte->EditorOffen = true;
    bench->ZeigeWert();
    EXPECT_EQ(a.text(), u"0.2"_s);
    EXPECT_EQ(b.text(), u"1"_s);
}

// ---- List fields ----

TEST_F(FelderTest, CodeListFieldStoresTheIdentifier)
{
    // The stored identifier glp is found in the code list as index 1 and shown as "equal %".
    // Saving index 2 writes that entry's identifier, az.
    ini.SetText(u"[valve_1]\r\ncharact=glp\r\n"_s);
    auto* f = feld<TPFeldListe>(kKennl);
    EXPECT_TRUE(f->Feldflags & feldflag::Codeliste);
    EXPECT_EQ(f->Steuerart, 2);
    f->LadenSelbst();
    EXPECT_EQ(f->ListenIndex, 1);
    EXPECT_EQ(f->AnzeigeText(0), u"equal %"_s);
    f->ListenIndex = 2;
    f->SpeichernSelbst();
    EXPECT_EQ(ini.ReadString(u"valve_1"_s, u"charact"_s, {}), u"az"_s);
}

TEST_F(FelderTest, StoredIdentifierNoLongerInTheListLoadsAndSavesUnchanged)
{
    // An identifier that is not in the code list loads as index -1 but keeps its text, which is
    // both shown and written back.
    ini.SetText(u"[valve_1]\r\ncharact=mod-2\r\n"_s);
    auto* f = feld<TPFeldListe>(kKennl);
    f->LadenSelbst();
    EXPECT_EQ(f->ListenIndex, -1);
    EXPECT_EQ(f->AnzeigeText(0), u"mod-2"_s);
    ini.SetText(QString());
    f->SpeichernSelbst();
    EXPECT_EQ(ini.ReadString(u"valve_1"_s, u"charact"_s, {}), u"mod-2"_s);
}

TEST_F(FelderTest, TextAndIndexListStoresBoth)
{
    // iso_v holds the index and wins over the text in iso. Saving writes both: the entry text hot
    // for index 1, and the index itself to iso_v.
    ini.SetText(u"[pipe]\r\niso=whatever\r\niso_v=2\r\n"_s);
    auto* f = feld<TPFeldListe>(kIso);
    f->LadenSelbst(); // from _v
    EXPECT_EQ(f->ListenIndex, 2);
    f->ListenIndex = 1;
    f->SpeichernSelbst();
    EXPECT_EQ(ini.ReadString(u"pipe"_s, u"iso"_s, {}), u"hot"_s);
    EXPECT_EQ(ini.ReadString(u"pipe"_s, u"iso_v"_s, {}), u"1"_s);
    // A plain list reads a text that is no number as no index.
    ini.SetText(u"[pipe]\r\niso_v=abc\r\n"_s);
    f->LadenSelbst();
    EXPECT_EQ(f->ListenIndex, -1);
}

TEST_F(FelderTest, DropDownListMarksAnIndexNotAmongItsEntries)
{
    auto* f = feld<TPFeldListe>(kIso);
    // Indexliste maps combo rows to list indexes. With {0, 2}, index 1 has no row.
    f->Indexliste = {0, 2}; // "hot" not offered
    f->ListenIndex = 1;
    QComboBox box;
    box.setEditable(true);
    f->StarteInitControl(&box);
    // Binding turns the combo non-editable even though it was editable before. Since index 1 is
    // not offered, no row is current and NichtInListe is set.
    EXPECT_FALSE(box.isEditable());
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_TRUE(f->Feldflags & feldflag::NichtInListe);
    f->ListenIndex = 2;
    // FuelleListe refills and reselects: index 2 is row 1, cold, and the mark is cleared.
    f->FuelleListe();
    EXPECT_EQ(box.currentText(), u"cold"_s);
    EXPECT_FALSE(f->Feldflags & feldflag::NichtInListe);

    // Backspace clears the choice; leaving then stores no index.
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.currentIndex(), -1);
    // FeldChange reads the cleared combo back as index -1.
    f->FeldChange();
    EXPECT_EQ(f->ListenIndex, -1);
}

// A valve class narrows the entries a list offers; the list never grows
// again, and the value stays.
TEST_F(FelderTest, AllowedIndexesNarrowTheListAndNeverGrowIt)
{
    struct Fall {
        const char* name;
        std::vector<std::vector<int>> schritte;
        std::vector<int> danach;
    };
    // Indexes keep the order given. A set is cut to the current list's length: five indexes
    // against three entries keep the first three, and {2} followed by {0, 1} keeps only 0, because
    // the list had shrunk to one entry.
    const Fall faelle[] = {
        {"in the given order", {{2, 0}}, {2, 0}},
        {"more indexes than entries", {{0, 1, 2, 1, 0}}, {0, 1, 2}},
        {"none", {{}}, {}},
        {"a later, longer narrowing", {{2}, {0, 1}}, {0}},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        auto* f = feld<TPFeldListe>(kIso);
        ASSERT_EQ(f->Indexliste, (std::vector<int>{0, 1, 2}));
        for (const std::vector<int>& s : c.schritte)
            f->SetzeErlaubteIndizes(s);
        EXPECT_EQ(f->Indexliste, c.danach);
    }

    // The combo offers what is left, in that order; an index left out is
    // kept and marked.
    auto* f = feld<TPFeldListe>(kIso);
    f->ListenIndex = 1;
    // Index 1 is left out, so the combo shows cold and then none, no row is current, and the
    // stored index stays 1.
    f->SetzeErlaubteIndizes({2, 0});
    QComboBox box;
    f->StarteInitControl(&box);
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.itemText(0), u"cold"_s);
    EXPECT_EQ(box.itemText(1), u"none"_s);
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(f->ListenIndex, 1);
    EXPECT_TRUE(f->Feldflags & feldflag::NichtInListe);
}

TEST_F(FelderTest, SetzIndexNotifiesEvenWithoutAChange)
{
    auto* f = feld<TPFeldListe>(kIso);
    int gerufen = 0;
    pos.AenderungsTiefe = 1;
    f->Zuhoerer.push_back([&](TPosFeld*) { ++gerufen; });
    // With depth 1, SetzIndex notifies on every call, even the second one that sets the same
    // index. The text becomes a single space.
    SetzIndex(f, 2);
    EXPECT_EQ(f->ListenIndex, 2);
    EXPECT_EQ(f->Text, u" "_s);
    SetzIndex(f, 2);
    EXPECT_EQ(gerufen, 2);
}

// A stored index beyond the list: the column draws its error text for it,
// and the takeover walk over the position still reaches every field.
TEST_F(FelderTest, IndexOutsideTheListCannotBeShown)
{
    // Index 7 lies past the three entries, yet it still loads as it is.
    ini.SetText(u"[pipe]\r\niso_v=7\r\n"_s);
    NieImmerListe[kIso] = nieNie;
    NieImmerListe[kEdit] = nieNie;
    auto* f = feld<TPFeldListe>(kIso);
    auto* danach = feld<TPFeldEdit>(kEdit);
    ventil->MacheAlle(FeldOperation::LadenSelbst);
    EXPECT_EQ(f->ListenIndex, 7);
    EXPECT_THROW(f->AnzeigeText(0), std::out_of_range);
    danach->Text = u"x"_s;
    // The takeover walk goes on past the field whose display throws, and protects both fields that
    // are under nieNie.
    ventil->MacheAlle(FeldOperation::HoleVentAntImmerChange);
    EXPECT_TRUE(f->Feldflags & feldflag::Geschuetzt);
    EXPECT_TRUE(danach->Feldflags & feldflag::Geschuetzt);
    ventil->MacheAlle(FeldOperation::SpeichernSelbst); // saved back unchanged
    EXPECT_EQ(ini.ReadString(u"pipe"_s, u"iso_v"_s, {}), u"7"_s);
}

TEST_F(FelderTest, CaptionAndFrictionTexts)
{
    // The label attaches as the field's companion, takes its field number and is read-only; its
    // display text comes from texte[0].
    auto* f = feld<TMitReib>(kKennl);
    auto* label = new TPFeldLabel(f);
    EXPECT_EQ(f->Begleitfeld, label);
    EXPECT_EQ(label->Feldnummer, kKennl);
    EXPECT_TRUE(label->Feldflags & feldflag::NurLesen);
    texte[0] = u"caption zero"_s;
    EXPECT_EQ(label->AnzeigeText(0), u"caption zero"_s);

    f->ListenIndex = 0;
    // Once the Zweitfeld holds text, the display adds it in brackets after the entry text; while
    // it is empty, only the entry shows.
    f->Zweitfeld = new TPFeldNumerisch(f, kMenge);
    EXPECT_EQ(f->AnzeigeText(0), u"linear"_s);
    f->Zweitfeld->Text = u"0.15"_s;
    EXPECT_EQ(f->AnzeigeText(0), u"linear (0.15)"_s);
}

} // namespace
