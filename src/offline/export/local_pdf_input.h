#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace pv::localpdf {

// Everything the PDF job needs, as plain data, so that it can be copied to a
// worker thread.
struct LocalDocumentPdfInput
{
    Json document = Json::object();
    Json shop = Json::object();
    std::vector<Json> bankAccounts;
    std::optional<QByteArray> logo;
    QString locale = QStringLiteral("fr");
    QDateTime dataDate = QDateTime::currentDateTime();
    bool provisional = false;

    Json toMessage() const;
    static LocalDocumentPdfInput fromMessage(const Json &message);
};

// The four weights of the document font as TrueType bytes; an empty regular
// face asks for the built-in pair.
struct LocalPdfFonts
{
    QByteArray regular, medium, semiBold, bold;

    static LocalPdfFonts builtin() { return {}; }
    bool isBuiltin() const { return regular.isEmpty(); }
    Json toMessage() const;
    static LocalPdfFonts fromMessage(const Json &message);
};

// One face as the font database knows it once registered.
struct PdfFace
{
    QString family;
    int weight = 400;
};

// Faces registered on the GUI thread; only their names travel to the worker.
struct LocalPdfFaces
{
    PdfFace regular, medium, semiBold, bold;
    bool builtin = true;

    Json toMessage() const;
    static LocalPdfFaces fromMessage(const Json &message);
};

// The Poppins weights from the bundled fonts, read once per process; the
// built-in set when one of them is missing (and then retried next time).
LocalPdfFonts loadPoppinsFonts();
// Registers the faces with the font database (GUI thread); the same bytes are
// registered only once per process. The built-in set uses Liberation Sans, a
// metric twin of the standard PDF sans faces.
LocalPdfFaces registerPdfFaces(const LocalPdfFonts &fonts);

// The job's message: {"input": ..., "faces": ...}.
Json localDocumentPdfMessage(const LocalDocumentPdfInput &input, const LocalPdfFaces &faces);

} // namespace pv::localpdf
