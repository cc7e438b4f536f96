/*
 * Shows the collected notes in a tool window along the lower edge of a given widget. A single
 * editable note is written back at each change of the text; notiz_ holds its id, and 0 means that
 * nothing is written. zeigen can be called repeatedly and replaces text, title and position each
 * time.
 */
#include "office/forms/ProjektHinweisFenster.h"

#include "office/forms/ProjektSeitenHilfe.h"
#include "office/projects/ProjektDaten.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace pj = mivo::office::projects;

namespace {
constexpr int kHoehe = 150;
}

ProjektHinweisFenster::ProjektHinweisFenster(pj::Projekt& projekt, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      projekt_(projekt) {
    setObjectName(QStringLiteral("wichtigeHinweise"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    text_ = new QPlainTextEdit(this);
    QFont schrift(QStringLiteral("Arial"), 9);
    schrift.setBold(true);
    text_->setFont(schrift);
    text_->setStyleSheet(QStringLiteral("QPlainTextEdit { color: black; background: yellow; }"));
    layout->addWidget(text_);
    if (parent)
        setWindowIcon(parent->window()->windowIcon());
    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        if (!fuellen_ && notiz_ > 0)
            geschuetzt(QStringLiteral("Wichtiger Hinweis"), [this] { pj::hinweisAendern(projekt_, notiz_, text_->toPlainText()); });
    });
}

bool ProjektHinweisFenster::zeigen(QWidget* rahmen, const pj::WichtigeHinweise& h) {
    if (h.notizen.empty()) {
        notiz_ = 0;
        hide();
        return false;
    }
    // setPlainText emits textChanged; without this flag, filling the window would be written back
    // as a change of the note by the user.
    fuellen_ = true;
    notiz_ = h.bearbeitbar() ? h.notizen.front().id : 0;
    setWindowTitle(h.titel);
    text_->setPlainText(h.text);
    text_->setReadOnly(!h.bearbeitbar());
    fuellen_ = false;
    const int breite = rahmen ? rahmen->width() : width();
    setFixedSize(breite, kHoehe);
    // Lower edges meet: over a widget 700 high the window starts at 550, in screen coordinates
    // because it is a top-level window.
    if (rahmen)
        move(rahmen->mapToGlobal(QPoint(0, rahmen->height() - kHoehe)));
    show();
    return true;
}

}  // namespace mivo::office::forms
