/*
 * Puts a question with four buttons and holds the window open until one is clicked. A click stores
 * the answer and sets answered_, the flag that lets closeEvent through; Escape ends in an empty
 * reject(). Callers read answer() after the dialog has finished.
 */
#include "frame/forms/FourWayQuestionDialog.h"

#include "frame/forms/DialogFlags.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace mivo::frame {

FourWayQuestionDialog::FourWayQuestionDialog(const QString& text, const QString& caption,
                                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("msgbox"));
    removeCloseBox(this, true);
    setWindowTitle(caption);
    setModal(true);

    auto* picture = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size, size));
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("text"));
    label->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    const std::pair<const char*, FourWayAnswer> choices[] = {{"ja", FourWayAnswer::Yes},
                                                             {"jaAlle", FourWayAnswer::YesAll},
                                                             {"nein", FourWayAnswer::No},
                                                             {"neinAlle", FourWayAnswer::NoAll}};
    const QString texts[] = {QStringLiteral("Ja"), QStringLiteral("Ja, alle"),
                             QStringLiteral("Nein"), QStringLiteral("Nein, alle")};
    for (int i = 0; i < 4; ++i) {
        const FourWayAnswer value = choices[i].second;
        QPushButton* button =
            addButton(buttons, texts[i], choices[i].first, QDialogButtonBox::ActionRole);
        // With no default button, a stray Return does not answer the question.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, value] {
            answer_ = value;
            // Set before done(), so that a close event sent from there on is no longer ignored.
            answered_ = true;
            // exec() thus returns the number of the enum value, not Accepted or Rejected.
            done(static_cast<int>(value));
        });
    }

    auto* row = new QHBoxLayout;
    row->addWidget(picture, 0, Qt::AlignTop);
    row->addWidget(label, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

// Turns away closing from outside, such as by a window system shortcut, until a button was
// clicked.
void FourWayQuestionDialog::closeEvent(QCloseEvent* event) {
    if (!answered_)
        event->ignore();
}

}  // namespace mivo::frame
