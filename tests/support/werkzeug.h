#pragma once
// A test that needs a tool tools/setup.sh installs (pdfinfo, pdftotext,
// python3 with dbfread or xlrd) and does not find it: on a developer's
// machine the test skips; in CI (CI set to "true", as .ci/run sets it) the
// set-up has installed the tool, so its absence is a failure.

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace testsupport {

inline bool ImCi()
{
    const QByteArray ci = qgetenv("CI").trimmed().toLower();
    return ci == "true" || ci == "1";
}

} // namespace testsupport

// Ends the test: skipped, or under CI failed, with `grund`.
#define TARVIK_WERKZEUG_FEHLT(grund)                                                                       \
    do {                                                                                                   \
        if (::testsupport::ImCi())                                                                         \
            GTEST_FAIL() << (grund) << " (tools/setup.sh installs it, and CI runs after it)";             \
        else                                                                                               \
            GTEST_SKIP() << (grund);                                                                       \
    } while (false)
