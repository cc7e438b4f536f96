/*
 * Shows the attached files of one row as numbered tabs next to a picture box. setAttachments
 * rebuilds the tabs and shows the first page as not clicked; a click on a tab calls showPage with
 * clicked set, and only then does a file or an address reach openUrl. Pictures are read directly,
 * PDFs through renderPdf, which runs an outside program and waits for it.
 */
#include "navigator/AttachmentPages.h"

#include "navigator/lists/Attachments.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QProcess>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QUrl>

namespace mivo::navigator {

AttachmentPages::AttachmentPages(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("web2box"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    picture_ = new QLabel(scroll_);
    picture_->setObjectName(QStringLiteral("web2"));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setWordWrap(true);
    picture_->setMargin(6);
    scroll_->setWidget(picture_);
    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("webpage"));
    tabs_->setShape(QTabBar::RoundedEast);  // numbered tabs on the right side
    tabs_->setDrawBase(false);
    layout->addWidget(scroll_, 1);
    layout->addWidget(tabs_, 0, Qt::AlignTop);
    setMinimumWidth(200);
    // tabBarClicked also comes for the page that is already current, which currentChanged would
    // not report, so the first page can be opened by a click. Beside the tabs it gives -1, which
    // showPage turns away.
    connect(tabs_, &QTabBar::tabBarClicked, this, [this](int index) { showPage(index, true); });
    hide();
}

void AttachmentPages::setAttachments(const QStringList& lines) {
    lines_ = lines;
    {
        const QSignalBlocker quiet(tabs_);
        while (tabs_->count() > 0)
            tabs_->removeTab(0);
        for (int i = 0; i < lines.size(); ++i) {
            tabs_->addTab(QString::number(i + 1));
            tabs_->setTabToolTip(i, lines[i]);
        }
    }
    setVisible(!lines.isEmpty());
    if (!lines.isEmpty())
        showPage(0, false);
}

void AttachmentPages::showPage(int index, bool clicked) {
    if (index < 0 || index >= lines_.size())
        return;
    if (tabs_->currentIndex() != index) {
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(index);
    }
    const QString line = lines_[index];
    // A line ending in a slash, such as "scans/", has no file name and is shown whole.
    const QString name = QFileInfo(line).fileName().isEmpty() ? line : QFileInfo(line).fileName();
    picture_->setPixmap({});
    switch (lists::attachmentKind(line)) {
    case lists::AttachmentKind::Picture:
    case lists::AttachmentKind::Pdf: {
        QImageReader reader(line);
        // Turns a photo upright by the orientation stored in it.
        reader.setAutoTransform(true);
        const QImage image = lists::attachmentKind(line) == lists::AttachmentKind::Pdf ? renderPdf(line) : reader.read();
        if (image.isNull()) {
            picture_->setText(QStringLiteral("Die Datei „%1“ kann nicht angezeigt werden.").arg(name));
            break;
        }
        // Fit to the box's width; a picture is never enlarged.
        const int width = std::max(100, scroll_->viewport()->width() - 12);
        // The 12 pixels taken off are the label's margin of 6 on both sides: a viewport of 300
        // leaves 288, so a picture of 1200 by 800 is shown at 288 by 192.
        const QImage shown = image.width() > width ? image.scaledToWidth(width, Qt::SmoothTransformation) : image;
        picture_->setPixmap(QPixmap::fromImage(shown));
        break;
    }
    case lists::AttachmentKind::Missing:
        picture_->setText(QStringLiteral("Die Datei „%1“ wurde nicht gefunden.").arg(line));
        break;
    case lists::AttachmentKind::File:
    case lists::AttachmentKind::Address:
        if (clicked && openUrl)
            openUrl(lists::attachmentUrl(line));
        picture_->setText(clicked ? QStringLiteral("„%1“ wird im zugehörigen Programm geöffnet.").arg(name)
                                  : QStringLiteral("%1\n\nZum Öffnen die Seite %2 anklicken.").arg(line).arg(index + 1));
        break;
    }
}

QImage AttachmentPages::renderPdf(const QString& path) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    QTemporaryDir dir;
    if (program.isEmpty() || !dir.isValid())
        return {};
    // -singlefile below keeps the page number out of the name, so the program writes exactly
    // "seite.png" here.
    const QString out = QDir(dir.path()).filePath(QStringLiteral("seite"));
    QProcess p;
    // An argument list, never a command line; the absolute path cannot pass for an option.
    p.start(program, {QStringLiteral("-png"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                      QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-singlefile"), QFileInfo(path).absoluteFilePath(), out});
    // Waits at most 15 seconds, during which the caller stands still; a program that did not start
    // ends here too.
    if (!p.waitForFinished(15000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        return {};
    }
    // The picture is read into memory before dir goes out of scope and removes the folder; an
    // unreadable file gives a null image.
    return QImage(out + QStringLiteral(".png"));
}

}  // namespace mivo::navigator
