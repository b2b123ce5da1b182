#pragma once

// Helpers of the codec suites: committed fixtures, and the external readers
// (unzip, Python, xmllint) that judge what the writers produce.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace pv::codecs::test {

QByteArray fixture(const QString &name);

struct ToolRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program to completion (30 s at most); exitCode -1 when it could not start.
ToolRun runTool(const QString &program, const QStringList &args, const QByteArray &input = {});
// The system Python, which carries openpyxl.
QString python();
// A file in a fresh temporary folder that lives as long as the process.
QString tempPath(const QString &name);
void writeFile(const QString &path, const QByteArray &bytes);

} // namespace pv::codecs::test
