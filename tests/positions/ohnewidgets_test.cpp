// The position record includes no Qt Widgets header, nor does the part of
// it the field objects see. That it is read, sized, written and printed
// without Qt Widgets is shown by test_ohnefenster, which runs it in a
// program that does not link them.
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(PositionRecord, IncludesNoWidgetsHeader)
{
    const QDir widgets(QLibraryInfo::path(QLibraryInfo::HeadersPath) + QStringLiteral("/QtWidgets"));
    ASSERT_TRUE(widgets.exists(QStringLiteral("QLineEdit"))) << widgets.path().toStdString();

    const QDir quelle(QStringLiteral(TARVIK_SOURCE_DIR));
    QStringList dateien{QStringLiteral("fields/positionmodel.h"), QStringLiteral("fields/positionmodel.cpp")};
    const QStringList positionen =
        QDir(quelle.filePath(QStringLiteral("positions"))).entryList({"*.h", "*.cpp"}, QDir::Files);
    ASSERT_FALSE(positionen.isEmpty());
    for (const QString& name : positionen)
        dateien << QStringLiteral("positions/") + name;

    const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*<(?:QtWidgets/)?([^>]+)>)"),
                                     QRegularExpression::MultilineOption);
    for (const QString& datei : dateien) {
        QFile f(quelle.filePath(datei));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (auto it = include.globalMatch(text); it.hasNext();) {
            const QString header = it.next().captured(1);
            if (header == u"QtWidgets" || widgets.exists(header))
                ADD_FAILURE() << datei.toStdString() << " includes <" << header.toStdString() << ">";
        }
    }
}
