#include "fields/positionmodel.h"

#include "fields/felder.h"

namespace fields {

namespace {
TPositionsModell* aktivePosition = nullptr;
}

TPositionsModell* AktivePosition()
{
    return aktivePosition;
}

void SetzeAktivePosition(TPositionsModell* position)
{
    aktivePosition = position;
}

TPositionsModell::TPositionsModell() = default;

TPositionsModell::~TPositionsModell()
{
    // The field tree goes first: its fields may still refer to the position.
    Ventil.reset();
    if (AktivePosition() == this)
        SetzeAktivePosition(nullptr);
}

void TPositionsModell::SetzeEinheitensystem(const QString& text)
{
    Einheitensystem = text.left(2);
    // Whatever is not "US" counts as SI, as the unit lists and captions
    // take it; a damaged file's text must not send a conversion outside
    // its table.
    Einheitenoffset = Einheitensystem == u"US" ? -10 : 0;
}

void TPositionsModell::MarkValveResultsCurrent()
{
    ventilAktuell_ = true;
}

void TPositionsModell::MarkActuatorResultsCurrent()
{
    antriebAktuell_ = true;
}

void TPositionsModell::MarkResultsOutdated()
{
    ventilAktuell_ = false;
    antriebAktuell_ = false;
}

void TPositionsModell::setgespeichert(bool gespeichert)
{
    Gespeichert = gespeichert;
}

void TPositionsModell::Change()
{
    MarkResultsOutdated();
    setgespeichert(false);
}

void TPositionsModell::SchreibePos35(platform::IniFile& ini, bool /*nachSpeichern*/)
{
    if (!Ventil)
        return;
    // The tree writes through the position's INI source; point it at the
    // target for this one walk.
    platform::IniFile* vorher = IniQuelle;
    IniQuelle = &ini;
    try {
        Ventil->MacheAlle(FeldOperation::SpeichernSelbst);
    } catch (...) {
        IniQuelle = vorher;
        throw;
    }
    IniQuelle = vorher;
}

} // namespace fields
