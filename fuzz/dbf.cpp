#include "fuzz/ziele.h"

#include "platform/dao.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace tarvikfuzz {

int fuzzDbf(const std::uint8_t* data, std::size_t size)
{
    using namespace platform;
    static QTemporaryDir dir;
    static const std::unique_ptr<DAOLocalEngine> engine = CreateDefaultEngine();
    {
        QFile f(dir.filePath(QStringLiteral("t.dbf")));
        pruefe(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "the table file is written");
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    auto db = engine->OpenDatabase(QString(), false, true, QStringLiteral("dBase IV;DATABASE=") + dir.path());
    std::unique_ptr<DAORecordset> rs;
    try {
        rs = db->OpenRecordset(QStringLiteral("t"), dbOpenSnapshot, DAOEmptyParam);
    } catch (const EDAOError&) {
        pruefe(engine->GetErrors().GetCount() == 1, "a refused table leaves its error");
        return 0;
    }
    DAOFields& fields = rs->GetFields();
    const int n = fields.GetCount();
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << fields.GetItem(Variant(i))->GetName();
    std::int32_t records = 0;
    while (!rs->GetEOF()) {
        for (int i = 0; i < n; ++i) {
            const Variant byPosition = rs->GetCollect(Variant(i));
            pruefe(!byPosition.isEmpty(), "a stored value is never Empty");
            // two columns may share a name: the first of them answers
            int first = 0;
            while (names[first].compare(names[i], Qt::CaseInsensitive) != 0)
                ++first;
            pruefe(rs->GetCollect(Variant(names[i])) == rs->GetCollect(Variant(first)), "a value reads by name");
        }
        ++records;
        rs->MoveNext();
    }
    pruefe(records == rs->GetRecordCount(), "every record is read once");
    return 0;
}

} // namespace tarvikfuzz
