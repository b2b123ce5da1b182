#pragma once

#include "core/json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

namespace pv::test {

// A JSON fixture of tests/fixtures/models, found through PV_SOURCE_DIR (set by
// CTest) or next to this file when the test runs by hand.
inline Json modelFixture(const char *name)
{
    QString root = qEnvironmentVariable("PV_SOURCE_DIR");
    if (root.isEmpty())
        root = QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("../../.."));
    QFile file(QDir(root).filePath(QStringLiteral("tests/fixtures/models/") + QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture " << name;
        return Json::object();
    }
    return Json::parse(file.readAll().toStdString());
}

} // namespace pv::test
