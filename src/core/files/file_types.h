#pragma once

#include <QString>
#include <QStringList>

namespace pv {

// A group of file types offered by the file picker.
struct PvTypeGroup
{
    QString label;
    QStringList extensions;
    QStringList mimeTypes;
    QStringList typeIdentifiers;
};

// MIME types of extensions (".PDF" and "pdf" alike), unknown ones skipped,
// each once in order of first appearance.
QStringList pvMimesFor(const QStringList &extensions);
// Uniform type identifiers; "public.data" for an unknown extension.
QStringList pvUtisFor(const QStringList &extensions);
PvTypeGroup pvTypeGroup(const QStringList &extensions, const QString &label);

} // namespace pv
