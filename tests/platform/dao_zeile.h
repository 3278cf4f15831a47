#pragma once
// A row added to a recordset of the DAO wrappers, column by column.

#include "platform/dao.h"

#include <QStringList>

namespace testsupport {

inline void addRow(platform::DAORecordset& rs, const QStringList& columns, const QStringList& values)
{
    rs.AddNew();
    for (int i = 0; i < columns.size(); ++i)
        rs.SetCollect(platform::Variant(columns[i]), platform::Variant(values[i]));
    rs.Update();
}

} // namespace testsupport
