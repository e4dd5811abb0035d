// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Application.h"

#include "FileSizeLimit.h"
#include "TempDir.h"
#include "core/SafeFile.h"

#include <gtest/gtest.h>

namespace orendel {

// Without the start-up's setting SIGXFSZ ends the whole test process here.
TEST(Application, WriteBeyondTheFileSizeLimitFailsInWordsInsteadOfEndingTheProgram) {
    TempDir dir;
    // Seeds the target with existing content, so the test can check below that a refused write
    // leaves it untouched.
    const QString path = dir.write(QStringLiteral("07ea0c06.dia"), "old page");
    Result<void> status = Result<void>::success();
    {
        FileSizeLimit limit(1024, FileSizeLimit::Signal::AsItIs);
        // prepareProcess runs after the limit is set and before the write, so its SIGXFSZ setting
        // applies to that write.
        Application::prepareProcess();
        // 64 * 1024 = 65536 bytes, sixty-four times the 1024 given to limit.
        status = SafeFile::write(path, QByteArray(64 * 1024, 'n'));
    }
    ASSERT_FALSE(status);
    EXPECT_TRUE(status.error().contains(QStringLiteral("File too large")))
        << status.error().toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("07ea0c06.dia")), QByteArray("old page"));
}

} // namespace orendel
