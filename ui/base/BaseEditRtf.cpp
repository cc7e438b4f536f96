/*
 * Loads RTF into a rich-text box and hands back its plain text. Text that does not look like RTF
 * takes a short way round the reader; text the reader rejects is shown raw, and the user is told
 * why.
 */
#include "ui/base/BaseEditRtf.h"

#include "frame/dialogs/MessageService.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "ui/base/ChangedReally.h"

namespace mivo::ui {

QString BaseEditRtf::plainText(const QString& rtf) {
    const QByteArray bytes = rtf.toUtf8();
    if (!rtf::looksLikeRtf(bytes)) {
        setPlainText(rtf);
        return rtf;
    }
    QString error;
    // The reader fills the box's own document directly, so the plain text returned below is taken
    // from what is on screen.
    if (!rtf::readRtf(bytes, *document(), &error)) {
        setPlainText(rtf);
        frame::detailmsgbox(QStringLiteral("Der formatierte Text kann nicht gelesen werden und wird "
                                           "unformatiert angezeigt."),
                            error, frame::IconExclamation);
        return rtf;
    }
    return rtf::plainTextOf(*document());
}

void BaseEditRtf::focusOutEvent(QFocusEvent* event) {
    markChangedReally(this);
    QTextEdit::focusOutEvent(event);
}

}  // namespace mivo::ui
