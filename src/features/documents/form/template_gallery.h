#pragma once

#include "data/models/documents/document_settings.h"
#include "features/documents/form/form_field_blocks.h"

#include <QWidget>

#include <functional>
#include <qcoro/qcorotask.h>

class QTimer;

namespace pv::documents {

class DocumentFormController;

// One template as a small page: its picture, its name, a check when chosen and
// a magnifier; a tap chooses it, the magnifier or a long press shows it large.
class TemplateThumb : public QWidget
{
    Q_OBJECT
public:
    TemplateThumb(const DocumentTemplate &templ, int width, qreal aspect, bool selected, std::function<void()> onSelect,
                  std::function<void()> onZoom, QWidget *parent = nullptr);
    bool selected() const { return _selected; }
    const DocumentTemplate &documentTemplate() const { return _template; }
    QRect zoomRect() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    DocumentTemplate _template;
    bool _selected;
    std::function<void()> _onSelect, _onZoom;
    QTimer *_press;
    bool _longPressed = false;
    int _captionHeight;
};

// The templates of the company as a row of thumbnails in the desktop general
// card (advanced mode, not on purchases); nothing without templates.
class TemplatePicker : public FormKeyedBlock
{
    Q_OBJECT
public:
    explicit TemplatePicker(DocumentFormController &form, QWidget *parent = nullptr);
    QList<TemplateThumb *> thumbs() const;

protected:
    QString key() const override;
    QWidget *build() override;
};

// The phone form's strip of template thumbnails with its header and hint.
class DocumentTemplateGallery : public FormKeyedBlock
{
    Q_OBJECT
public:
    explicit DocumentTemplateGallery(DocumentFormController &form, QWidget *parent = nullptr);
    QList<TemplateThumb *> thumbs() const;

protected:
    QString key() const override;
    QWidget *build() override;
};

// The template's sample in a modal, with "Utiliser ce modèle" unless it is the
// form's template already; completes when the modal closes.
QCoro::Task<void> showDocumentTemplatePreview(QWidget *context, DocumentFormController *form, DocumentTemplate templ);

} // namespace pv::documents
