// The medium data sheet on the case-sheet frame of the process sheet.
#include "editors/blatt_medium.h"

#include "editors/blatt_prozess.h"
#include "editors/flashing.h"
#include "editors/routinen.h"
#include "editors/widgets.h"

#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <utility>

namespace editors {

namespace {

enum MediumZeile { ZD, ZPV, ZKAPPA, ZPC, ZZ, ZNY };

class TMeddaForm final : public TFallBlatt {
public:
    TMeddaForm(TPositionsfenster& form, QWidget* owner)
        : TFallBlatt(form, EditorArt::Medium, owner)
    {
        setObjectName(QStringLiteral("meddaform"));
        NeueZeile(QStringLiteral("dichtelabel"), QStringLiteral("rho"), QStringLiteral("dichteecbox"),
                  QStringLiteral("dichteedit"));
        NeueZeile(QStringLiteral("pvlabel"), QStringLiteral("pv"), QStringLiteral("pvecbox"),
                  QStringLiteral("pvedit"));
        NeueZeile(QStringLiteral("kappalabel"), QStringLiteral("gamma"), QString(), QStringLiteral("kappaedit"));
        NeueZeile(QStringLiteral("pclabel"), QStringLiteral("pc"), QStringLiteral("pcecbox"),
                  QStringLiteral("pcedit"));
        NeueZeile(QStringLiteral("zlabel"), QStringLiteral("Z"), QString(), QStringLiteral("zedit"));
        NeueZeile(QStringLiteral("nylabel"), QStringLiteral("v"), QStringLiteral("nyecbox"),
                  QStringLiteral("nyedit"));

        zustand_ = std::clamp(form.Satz().Zustand, 0, 2);
        const bool si = form.Satz().Einheitensystem == u"SI";
        hilfekontext_ = zustand_ == 0 ? 7400 : zustand_ == 1 ? 7500 : 7600;
        if (zustand_ == 0)
            Anordnen({ZD, ZPV, ZPC, ZNY});
        else if (zustand_ == 1)
            Anordnen({ZD, ZKAPPA, ZNY});
        else
            Anordnen({ZD, ZKAPPA, ZZ, ZNY});

        QStringList dichte = fields::UnitLists[std::size_t(zustand_ == 0 ? (si ? 9 : 10)
                                                           : zustand_ == 1 ? (si ? 13 : 14)
                                                                           : (si ? 11 : 12))];
        // A vapour's density is not offered as a molar mass.
        if (zustand_ == 1 && dichte.size() > 4)
            dichte.removeAt(4);
        FuelleCombo(combo(ZD), dichte, form.Satz().rho_ui);
        FuelleCombo(combo(ZPV), fields::UnitLists[si ? 21 : 22], form.Satz().pv_ui);
        FuelleCombo(combo(ZPC), fields::UnitLists[si ? 21 : 22], form.Satz().pc_ui);
        FuelleCombo(combo(ZNY), fields::UnitLists[si ? 29 : 30], form.Satz().ny_ui);
        dichteLabel();
        nyLabel();

        const auto flags = form.Satz().MediumAusDatenbank;
        stumm_ = true;
        for (int z : Sichtbar())
            for (int k = 1; k <= 3; ++k)
                edit(z, k)->setText(Zelle(form.meddagrid, k, GitterZeile(z)));
        stumm_ = false;
        form.Satz().MediumAusDatenbank = flags;
    }

    // The edits of case k from the medium grid; no change of the position.
    void FallAnzeigen(int k)
    {
        const bool warStumm = std::exchange(stumm_, true);
        for (int z : Sichtbar())
            edit(z, k)->setText(Zelle(Form().meddagrid, k, GitterZeile(z)));
        stumm_ = warStumm;
    }

protected:
    TGitter* Gitter() const override { return Form().meddagrid; }
    int GitterZeile(int zeile) const override
    {
        switch (zeile) {
        case ZD: return 1;
        case ZPV:
        case ZKAPPA: return 2;
        case ZPC:
        case ZZ: return 3;
        default: return zustand_ == 1 ? 3 : 4;
        }
    }

    void Zurueckschreiben() override
    {
        TPositionsfenster& f = Form();
        geschlossen_ = true;
        f.Satz().rho_ui = combo(ZD)->currentIndex();
        if (zustand_ == 0) {
            f.Satz().pv_ui = combo(ZPV)->currentIndex();
            f.Satz().pc_ui = combo(ZPC)->currentIndex();
        }
        f.Satz().ny_ui = combo(ZNY)->currentIndex();
        for (int z : Sichtbar())
            for (int k = 1; k <= 3; ++k)
                SetzeZelle(f.meddagrid, k, GitterZeile(z), edit(z, k)->text());
        f.Satz().CaptionMediumGrid();
    }

    void EditGeaendert(int, int k) override
    {
        TPositionsfenster& f = Form();
        f.Satz().MediumAusDatenbank[std::size_t(k - 1)] = false;
        f.Satz().MediumAntwort = 0;
        f.ChangeSS();
    }

    void EditVerlassen(int zeile, int k) override
    {
        TPositionsfenster& f = Form();
        fields::FallWerte& w = werte(zeile);
        fields::ParseEditValue(edit(zeile, k), w[k], f.Satz().Eingabefehler, this);
        if (f.Satz().Eingabefehler)
            return;
        if (zeile == ZPV) {
            const bool gemeldet = CheckVapourPressure(f, k);
            if (k == 1 && !gemeldet)
                CopyCaseToEmptyCases(edit(ZPV, 1), edit(ZPV, 2), edit(ZPV, 3), f.Satz().Eingabefehler, w[1], w[2], w[3]);
            UpdateFlashingMenu(f);
        } else if (k == 1)
            CopyCaseToEmptyCases(edit(zeile, 1), edit(zeile, 2), edit(zeile, 3), f.Satz().Eingabefehler, w[1], w[2], w[3]);
    }

    bool EditTaste(int zeile, int k, int key) override
    {
        TPositionsfenster& f = Form();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        switch (zeile) {
        case ZD:
            if (key == Qt::Key_PageDown) {
                f.Einheitenwahl().fall = k;
                combo(ZD)->setFocus();
                return true;
            }
            if (enter)
                edit(zustand_ == 0 ? ZPV : ZKAPPA, k)->setFocus();
            return enter;
        case ZPV:
        case ZPC:
            f.Einheitenwahl().fall = k;
            if (key == Qt::Key_PageDown || enter) {
                CaseEditKeyDown(edit(zeile == ZPV ? ZPC : ZNY, k), combo(zeile), edit(zeile, k), true, key);
                return true;
            }
            return false;
        case ZKAPPA:
        case ZZ:
            if (!enter)
                return false;
            JetztVerlassen(zeile, k);
            if (!f.Satz().Eingabefehler)
                FokusOhneVerlassen(edit(zeile == ZKAPPA && zustand_ == 2 ? ZZ : ZNY, k));
            return true;
        case ZNY:
            f.Einheitenwahl().fall = k;
            if (key == Qt::Key_PageDown) {
                combo(ZNY)->setFocus();
                return true;
            }
            if (enter)
                nyEnter(k);
            return enter;
        default: return false;
        }
    }

    void EinheitGewechselt(int zeile, int alt, int neu) override
    {
        TPositionsfenster& f = Form();
        switch (zeile) {
        case ZD: {
            f.Satz().rho_ui = neu;
            const fields::TUnitTable& tabelle = zustand_ == 0   ? fields::UnitTableDensityLiquid
                                                : zustand_ == 1 ? fields::UnitTableVolumeSteam
                                                                : fields::UnitTableDensityGas;
            std::function<bool(int)> moeglich;
            if (zustand_ == 2)
                moeglich = [&](int k) {
                    return !Zelle(f.prodagrid, k, 2).isEmpty() && !Zelle(f.prodagrid, k, 4).isEmpty()
                           && !Zelle(f.meddagrid, k, 3).isEmpty();
                };
            dichteLabel();
            UmrechnenJeFall(ZD, QStringLiteral("dichte"), tabelle, alt, neu, f.Satz().rho, moeglich, [&](int k) {
                const int von = 52 + 4 * (k - 1);
                platform::messageDlg(fields::Meldungen(von, von + 3), platform::MsgKind::Error, platform::mbOK, 0,
                                     this);
            });
            break;
        }
        case ZPV:
        case ZPC:
            (zeile == ZPV ? f.Satz().pv_ui : f.Satz().pc_ui) = neu;
            UmrechnenJeFall(zeile, QStringLiteral("p"), fields::UnitTablePressure, alt, neu, werte(zeile), {}, {});
            break;
        case ZNY:
            f.Satz().ny_ui = neu;
            nyLabel();
            UmrechnenJeFall(
                ZNY, QStringLiteral("ny"), fields::UnitTableViscosity, alt, neu, f.Satz().ny,
                [&](int k) { return !edit(ZD, k)->text().isEmpty(); },
                [&](int k) {
                    const int von = 43 + 3 * (k - 1);
                    platform::messageDlg(fields::Meldungen(von, von + 2), platform::MsgKind::Error, platform::mbOK, 0,
                                         this);
                });
            break;
        default: return;
        }
        f.Einheitenwahl().vorher = neu;
        f.Changeohnegrau();
    }

private:
    QComboBox* combo(int zeile) const { return zeilen_[std::size_t(zeile)].combo; }
    QLineEdit* edit(int zeile, int k) const { return zeilen_[std::size_t(zeile)].e[std::size_t(k - 1)]; }

    fields::FallWerte& werte(int zeile)
    {
        TPositionsfenster& f = Form();
        switch (zeile) {
        case ZD: return f.Satz().rho;
        case ZPV: return f.Satz().pv;
        case ZKAPPA: return f.Satz().kappa;
        case ZPC: return f.Satz().pc;
        case ZZ: return f.Satz().z;
        default: return f.Satz().ny;
        }
    }

    void dichteLabel()
    {
        const bool si = Form().Satz().Einheitensystem == u"SI";
        const int liste = zustand_ == 0 ? 17 : zustand_ == 1 ? 18 : si ? 19 : 20;
        const QStringList& l = fields::UnitLists[std::size_t(liste)];
        const int i = combo(ZD)->currentIndex();
        zeilen_[ZD].label->setText(i >= 0 && i < l.size() ? l[i] : QString());
    }

    void nyLabel()
    {
        const QStringList& l = fields::UnitLists[31];
        const int i = combo(ZNY)->currentIndex();
        zeilen_[ZNY].label->setText(i >= 0 && i < l.size() ? l[i] : QString());
    }

    // Enter in the last row: on to the next case's process data, after case
    // 3 to the valve sizing and the valve sheet.
    void nyEnter(int k)
    {
        TPositionsfenster& f = Form();
        if (k < 3) {
            GotoPositionGridCell(f, 1, 1, k + 1);
            if (!f.Satz().Eingabefehler)
                f.OeffneEditor(EditorArt::Prozess);
            return;
        }
        JetztVerlassen(ZNY, 3);
        if (f.Satz().Eingabefehler)
            return;
        f.TabbedNotebook2->ZeigeSeite(0);
        f.venda1grid->setCurrentCell(0, 1);
        f.ventilberechnen();
        f.OeffneEditor(f.Satz().Ventilbauart == u"STD" ? EditorArt::VentilStd1 : EditorArt::VentilRoh1);
        Deaktivieren();
    }

    int zustand_ = 0;
};

} // namespace

void MediumblattAktualisieren(TPositionsfenster& form, int fall)
{
    auto* blatt = dynamic_cast<TMeddaForm*>(TEditorBasis::Offen(EditorArt::Medium));
    if (blatt && &blatt->Form() == &form && fall >= 1 && fall <= 3)
        blatt->FallAnzeigen(fall);
}

void RegistriereMediumblatt()
{
    RegistriereEditor(EditorArt::Medium, [](TPositionsfenster& form, QWidget* owner) -> TEditorBasis* {
        return new TMeddaForm(form, owner);
    });
}

} // namespace editors
