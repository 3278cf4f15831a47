#pragma once
// The lists a language load fills, as the program holds them: the code
// lists, the field property rows and the unit lists. Here, below the
// windows, so that a tool preparing positions loads a language exactly as
// the program does.

#include "sprache/sprache_listen.h"

namespace positions {

class ProgrammListen : public sprache::SprachListenZiele {
public:
    int codeListCount() const override;
    void setCodeListTexts(int list, const QStringList& texts) override;
    QStringList codeListTexts(const QString& name) override;
    void fillPressureUnitLists() override;
    void bindMediumList() override;
    std::vector<QStringList*> markedPressureUnitLists() override;
    std::vector<QStringList*> unitLists() override;
    int fieldCount() const override;
    QString fieldListSource(int row) const override;
    void setFieldList(int row, const QStringList& texts) override;
    std::vector<QStringList*> displayLists() override;
    QString languageCode() const override;

    // The code of the language being loaded; empty: the run's language.
    QString ladeSprache;
};

} // namespace positions
