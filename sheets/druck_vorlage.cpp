// The template sheets: a metafile form from the template folder (else the
// program's "vor" folder) played onto the page.
#include "sheets/druck.h"

#include "fluids/medien/medienordner.h"
#include "platform/dialogs.h"
#include "platform/druckflaeche.h"
#include "platform/emf.h"

namespace sheets {

namespace {

// The template file, found without regard to case; empty when neither
// folder holds it.
QString VorlagenDatei(const QString& name)
{
    if (!medien::IstReinerDateiname(name))
        return {};
    const medien::MedienOrdner o = medien::AktuelleMedienOrdner();
    const QString datei = name + QStringLiteral(".emf");
    QString pfad = medien::DateiOhneFall(o.vorlagen, datei);
    if (pfad.isEmpty())
        pfad = medien::DateiOhneFall(o.programm, QStringLiteral("vor/") + datei);
    return pfad;
}

} // namespace

bool EmfVorlageVorhanden(const QString& name)
{
    return !VorlagenDatei(name).isEmpty();
}

bool DruckeEmfVorlage(TForm1& /*form*/, TDruckflaeche& canvas, const QString& name)
{
    const QString pfad = VorlagenDatei(name);
    if (pfad.isEmpty())
        return false;
    QString fehler;
    const std::optional<platform::TEmf> emf = platform::EmfLadeDatei(pfad, &fehler);
    if (!emf) {
        platform::messageDlg(fehler, platform::MsgKind::Error, platform::mbOK);
        return false;
    }
    // Every text as stored: the forms are printed blank.
    const QStringList ersatz;
    platform::PlayEmfText(&canvas, &*emf, QRect(QPoint(0, 0), QPoint(2100, -2820)), nullptr, &ersatz, nullptr);
    return true;
}

} // namespace sheets
