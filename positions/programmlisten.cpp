/*
 * Implements the language-load targets directly on the program's global tables: the code-list
 * names and texts in fields::Codelisten, the field property rows in fields::FeldPropListe and the
 * unit lists in fields::UnitLists. Every method either hands out pointers into these shared tables
 * or writes them in place. Whatever a language load does through this object therefore changes
 * what the rest of the program reads afterwards.
 */
#include "positions/programmlisten.h"

#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/feldprop.h"
#include "fields/optionen.h"
#include "fluids/medien/mediennamen.h"

namespace positions {

int ProgrammListen::codeListCount() const
{
    return static_cast<int>(fields::Codelisten.Namen.size());
}

void ProgrammListen::setCodeListTexts(int list, const QStringList& texts)
{
    auto& t = fields::Codelisten.Texte;
    // A negative list number is ignored. A number past the end grows the text table, so that list
    // gets its slot.
    if (list < 0)
        return;
    if (static_cast<std::size_t>(list) >= t.size())
        t.resize(static_cast<std::size_t>(list) + 1);
    t[static_cast<std::size_t>(list)] = texts;
}

QStringList ProgrammListen::codeListTexts(const QString& name)
{
    QStringList texte;
    fields::FillCodeListTexts(name, texte);
    return texte;
}

void ProgrammListen::fillPressureUnitLists()
{
    fields::FillPressureUnitLists();
}

void ProgrammListen::bindMediumList()
{
    // The medium code list shows the names of the medium selection list.
    setCodeListTexts(fields::kListeMEDIUM, medien::Mediumliste.Namen());
}

std::vector<QStringList*> ProgrammListen::markedPressureUnitLists()
{
    auto& u = fields::UnitLists;
    // Returns pointers to the unit lists at indexes 21, 22, 25 and 26; those indexes must exist in
    // fields::UnitLists.
    return {&u[21], &u[22], &u[25], &u[26]};
}

std::vector<QStringList*> ProgrammListen::unitLists()
{
    std::vector<QStringList*> l;
    for (QStringList& liste : fields::UnitLists)
        l.push_back(&liste);
    return l;
}

int ProgrammListen::fieldCount() const
{
    return static_cast<int>(fields::FeldPropListe.size());
}

QString ProgrammListen::fieldListSource(int row) const
{
    // The row must lie in 0 to fieldCount() - 1.
    return fields::FeldPropListe.at(static_cast<std::size_t>(row)).Eigenlistenquelle;
}

void ProgrammListen::setFieldList(int row, const QStringList& texts)
{
    fields::FeldPropListe.at(static_cast<std::size_t>(row)).Eigenliste = texts;
}

std::vector<QStringList*> ProgrammListen::displayLists()
{
    // All code-list texts come first, then each field's own list, in the order of the field rows.
    std::vector<QStringList*> l;
    for (QStringList& t : fields::Codelisten.Texte)
        l.push_back(&t);
    for (fields::TFeldProp& p : fields::FeldPropListe)
        l.push_back(&p.Eigenliste);
    return l;
}

QString ProgrammListen::languageCode() const
{
    // An empty ladeSprache falls back to the language in the run's options.
    return ladeSprache.isEmpty() ? fields::Optionen().Sprache : ladeSprache;
}

} // namespace positions
