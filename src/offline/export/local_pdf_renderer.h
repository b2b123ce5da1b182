#pragma once

#include "offline/export/local_pdf_input.h"
#include "offline/export/pdf_blocks.h"
#include "offline/export/pdf_document_model.h"

#include <QByteArray>
#include <memory>

class QPdfWriter;

namespace pv::localpdf {

enum class Weight { regular, medium, semiBold, bold };

// Draws one stored document as an A4 PDF. Used once, on the job's thread.
class LocalPdfRenderer
{
public:
    LocalPdfRenderer(LocalDocumentPdfInput input, LocalPdfFaces faces);
    ~LocalPdfRenderer();

    QByteArray build();

    // Exposed for the tests of the sections.
    const DocumentModel &model() const { return m_model; }
    QString t(const QString &key) const;
    QString footerExtra() const;
    double footerHeight() const;
    std::optional<QString> franchiseMention() const;
    QStringList legalMentionLines() const;
    QString deviceMention() const;
    std::optional<QString> qrPayload() const;

private:
    TextStyle st(double px, Weight w = Weight::regular, const QColor &colour = QColor(), double spacingPx = 0,
                 bool underline = false) const;
    QString s(const QString &text) const;
    BlockPtr text(const QString &text, const TextStyle &style, Qt::Alignment align = Qt::AlignLeft,
                  bool shrink = false) const;
    BlockPtr runs(std::vector<TextRun> runs, Qt::Alignment align = Qt::AlignLeft, bool shrink = false) const;
    BlockPtr label(const QString &text) const;
    BlockPtr html(const QString &text, const QColor &colour, double px, double paraGapPx) const;
    QString docDate(const char *key, const char *isoKey) const;
    QString money(double amount) const;

    std::vector<FlowItem> body() const;
    BlockPtr header() const;
    BlockPtr recipient() const;
    std::vector<BlockPtr> shopAddress(bool withVat) const;
    std::optional<BlockPtr> fxCard() const;
    std::vector<FlowItem> linesTables() const;
    FlowItem linesTable(const std::vector<PdfLine> &lines) const;
    BlockPtr cell(int column, BlockPtr child) const;
    BlockPtr totalsRow() const;
    std::vector<BlockPtr> paymentSection() const;
    BlockPtr amountDueBox() const;
    BlockPtr bancontactCard(const QString &payload) const;
    std::vector<BlockPtr> bankCards(bool compact, int perRow) const;
    std::vector<BlockPtr> recipientNotes() const;
    BlockPtr footer(int pageIndex, int pageCount, double height) const;
    BlockPtr provisionalBanner() const;
    BlockPtr watermark(QSizeF page) const;
    const PdfFace &face(Weight w) const;
    std::optional<QString> docValue(const char *key, bool syncFirst) const;

    LocalDocumentPdfInput m_input;
    LocalPdfFaces m_faces;
    DocSource m_source;
    QString m_lang;
    DocumentModel m_model;
    std::unique_ptr<QPdfWriter> m_writer;
    QByteArray m_buffer;
};

} // namespace pv::localpdf
