#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Installed applications for a test: desktop files written into
// $XDG_DATA_HOME/applications ("home") or into a temporary folder that is the
// only entry of $XDG_DATA_DIRS ("system").
class DesktopFilesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(systemData.isValid());
        qputenv("XDG_DATA_DIRS", QFile::encodeName(systemData.path()));
    }

    static QString homeApplications()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/applications");
    }

    QString systemApplications() const { return systemData.filePath(QStringLiteral("applications")); }

    // Writes `relativePath` (for example "vendor/tool.desktop") under the
    // given applications folder.
    static void writeFile(const QString& applications, const QString& relativePath, const QByteArray& contents)
    {
        const QString path = applications + u'/' + relativePath;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    static QByteArray application(const QByteArray& name, const QByteArray& extraLines = {})
    {
        return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=tool\n" + extraLines;
    }

    QTemporaryDir systemData;
};
