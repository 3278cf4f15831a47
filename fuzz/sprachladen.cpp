#include "fuzz/ziele.h"

#include "platform/dialogs.h"
#include "sprache/sprache.h"
#include "sprache/sprache_listen.h"
#include "sprache/sprache_tabellen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace tarvikfuzz {

namespace {

// Code, unit and field lists as the field tables hold them, in small.
class Listen : public sprache::SprachListenZiele {
public:
    std::vector<QStringList> code = std::vector<QStringList>(25);
    std::vector<QStringList> units{{QStringLiteral("m\u00b3/h"), QStringLiteral("\u00b0C")},
                                   {QStringLiteral("m\u00b2/s\u00b2")}};
    std::vector<QStringList> marked{{QStringLiteral("bar(a)"), QStringLiteral("bar(\u00fc)")},
                                    {QStringLiteral("psi(a)"), QStringLiteral("psi(g)")},
                                    {QStringLiteral("bar(a)"), QStringLiteral("delta bar")},
                                    {QStringLiteral("psi(g)"), QStringLiteral("delta psi")}};
    std::vector<QString> sources{QStringLiteral("[KL]"), QStringLiteral("1051"), QStringLiteral("1052,xx,3"),
                                 QStringLiteral("\"a b\",971"), QStringLiteral("[")};
    std::vector<QStringList> fields = std::vector<QStringList>(sources.size());

    int codeListCount() const override { return int(code.size()); }
    void setCodeListTexts(int list, const QStringList& texts) override { code[std::size_t(list)] = texts; }
    QStringList codeListTexts(const QString& name) override
    {
        return name == QLatin1String("KL") ? code[9] : QStringList{};
    }
    void fillPressureUnitLists() override {}
    void bindMediumList() override {}
    std::vector<QStringList*> markedPressureUnitLists() override { return zeiger(marked); }
    std::vector<QStringList*> unitLists() override { return zeiger(units); }
    int fieldCount() const override { return int(fields.size()); }
    QString fieldListSource(int row) const override { return sources[std::size_t(row)]; }
    void setFieldList(int row, const QStringList& texts) override { fields[std::size_t(row)] = texts; }
    std::vector<QStringList*> displayLists() override
    {
        auto p = zeiger(code);
        for (QStringList* f : zeiger(fields))
            p.push_back(f);
        return p;
    }
    QString languageCode() const override { return QStringLiteral("fz"); }

private:
    static std::vector<QStringList*> zeiger(std::vector<QStringList>& v)
    {
        std::vector<QStringList*> p;
        for (QStringList& l : v)
            p.push_back(&l);
        return p;
    }
};

// A folder with the project's English file, made once.
const QTemporaryDir& ordner()
{
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        auto d = std::make_unique<QTemporaryDir>();
        const QString englisch = QStringLiteral(TARVIK_SOURCE_DIR "/data/lang/") + QLatin1String(sprache::kEnglischeSprachdatei);
        pruefe(d->isValid() && QFile::copy(englisch, d->filePath(QLatin1String(sprache::kEnglischeSprachdatei))),
               "the English file is beside the fuzzed one");
        return d;
    }();
    return *dir;
}

} // namespace

int fuzzSprachLaden(const std::uint8_t* data, std::size_t size)
{
    const QTemporaryDir& dir = ordner();
    // A name with "e1" takes the English file's own step as well.
    const QString name = size % 2 ? QStringLiteral("Tarv2fze1.spr") : QStringLiteral("Tarv2fz.spr");
    {
        QFile f(dir.filePath(name));
        pruefe(f.open(QIODevice::WriteOnly) && f.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size),
               "the fuzzed file is written");
    }
    platform::ScriptedAnswerer antworten;
    sprache::SprachTabellen t;
    Listen listen;
    const bool gescheitert = t.LoadLanguageFile(dir.path(), name, &listen);
    pruefe(gescheitert == (antworten.count() > 0), "a failed load says so, a good one says nothing");
    if (!gescheitert)
        sprache::TrimListTexts(listen);
    QFile::remove(dir.filePath(name));
    return 0;
}

} // namespace tarvikfuzz
