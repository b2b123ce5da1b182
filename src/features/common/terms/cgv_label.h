#pragma once

#include <QLabel>
#include <functional>

namespace pv::terms {

// The sentence of a terms checkbox with its inline link "Conditions
// Générales de Vente". Only the link calls `onLink`; a click on the rest of
// the sentence calls `onText` (the checkbox toggles).
class CgvLabel : public QLabel
{
    Q_OBJECT
public:
    // registration: "J'accepte les " + link + " et les Conditions Générales
    // d'Utilisation.", 12 px; questionnaire: bold "J'accepte", " les ", a bold
    // link, " et les Conditions Générales d'Utilisation de Pelvaro.", 12.8 px.
    enum class Variant { registration, questionnaire };
    CgvLabel(std::function<void()> onLink, std::function<void()> onText, Variant variant = Variant::registration,
             QWidget *parent = nullptr);
    // The rich text, the translated parts escaped.
    static QString sentenceHtml(Variant variant = Variant::registration);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> _onLink;
    std::function<void()> _onText;
    Variant _variant;
    bool _linkFired = false;
};

} // namespace pv::terms
