#pragma once
// An editor whose help context is not a property of its window: it changes
// with the medium or the calculation standard, or it is another window's.
// The rule in editors/hilfe.h asks it while walking up from a control.

namespace editors {

class THilfeQuelle {
public:
    virtual int Hilfekontext() const = 0;

protected:
    ~THilfeQuelle() = default;
};

} // namespace editors
