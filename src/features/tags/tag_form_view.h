#pragma once

// The tag form in its modal: name, colour, description, preview, use count
// warning and help; creates or edits a tag.

#include "data/models/tags/tag.h"

#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {
class PvButton;
class PvTextField;
class TagsRepository;
} // namespace pv

namespace pv::tags {

class TagFormController;

class TagFormView : public QWidget
{
    Q_OBJECT
public:
    TagFormView(TagsRepository &repository, std::optional<Tag> tag, const QString &initialName, QWidget *parent = nullptr);
    TagFormController &controller() const { return *_controller; }
    PvTextField *nameField() const { return _name; }
    PvButton *saveButton() const { return _save; }
    // Runs the submission; on success the modal closes with the tag id.
    void submit();

private:
    QCoro::Task<void> _submit();
    void _refresh();

    TagFormController *_controller;
    PvTextField *_name = nullptr;
    PvButton *_save = nullptr;
    QWidget *_previewHolder = nullptr;
    QWidget *_colorName = nullptr;
};

// The saved tag's id, or none when the modal closed otherwise.
QCoro::Task<std::optional<qint64>> showTagFormModal(QWidget *context, TagsRepository &repository,
                                                    std::optional<Tag> tag = std::nullopt, QString initialName = {});

} // namespace pv::tags
