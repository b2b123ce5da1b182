#pragma once

#include <QVBoxLayout>
#include <QWidget>
#include <functional>

namespace pv::party {

// A part of a form page rebuilt from the page state only when its key
// changes, so that typing elsewhere never rebuilds it (nor steals focus).
class FormSlot : public QWidget
{
public:
    FormSlot(std::function<QString()> key, std::function<QWidget *()> build, QWidget *parent = nullptr)
        : QWidget(parent), _key(std::move(key)), _build(std::move(build))
    {
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(QMargins());
        refresh(true);
    }

    void refresh(bool force = false)
    {
        const QString key = _key();
        if (!force && key == _last)
            return;
        _last = key;
        if (_content) {
            _content->hide();
            _content->deleteLater();
        }
        _content = _build();
        if (_content)
            layout()->addWidget(_content);
        setVisible(_content != nullptr);
    }

private:
    std::function<QString()> _key;
    std::function<QWidget *()> _build;
    QString _last;
    QWidget *_content = nullptr;
};

} // namespace pv::party
