#pragma once

#include "ui/base/entryparts/Attachments.h"

#include <QListWidget>
#include <QWidget>
#include <functional>

class QLabel;

namespace mivo::ui {

class BaseButton;
class StandardForm;

// The file list of the attachments panel: shows `files` (one path per line), names the
// selected entry, reports double clicks and dropped files.
class BaseAnhangList : public QListWidget {
    Q_OBJECT
public:
    explicit BaseAnhangList(QWidget* parent = nullptr);
    void setFiles(const std::vector<Attachment>& files);
    QString FileName() const;  // the selected path as stored
signals:
    void filesDropped(const QStringList& paths);
    void opened(int row);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QStringList paths_;
};

// Attachments of one entry. `controlSource` is "alias.field" (a memo of the form's buffers,
// saved with the form) or the name of a form property (then nothing can be added or removed).
// Added files are copied into `folder`.
class BaseAnhang : public QWidget {
    Q_OBJECT
public:
    BaseAnhang(StandardForm& form, QWidget* parent = nullptr);

    void setControlSource(const QString& source);
    void setFolder(const QString& folder) { list_.setFolder(folder); }
    bool preview = false;
    // Every added file is also filed in the document archive under the entry's key.
    bool elo = false;

    // The file chooser (several files, starting in a folder); a file dialog by default.
    static void setFileChooser(std::function<QStringList(QWidget*, const QString& startFolder)> chooser);
    // Opens a file with the system's program; the desktop services by default.
    static void setFileOpener(std::function<bool(const QString& path)> opener);
    // Scans a page into the folder and returns the file written (empty: nothing written); filled
    // by the subsystem with the scanner. Without it the scan button says it is not available.
    static void setScanner(std::function<QString(const QString& folder)> scanner);

    void reload();          // reads the list again and looks at every file
    void addFiles(const QStringList& paths);
    void hinzufuegen();     // asks for files
    bool oeffnen(int row);
    bool umbenennen(int row, const QString& newName = {});
    bool entfernen(int row);
    void scannen();

    const Attachments& attachments() const { return list_; }
    BaseAnhangList* files() const { return view_; }
    QLabel* previewLabel() const { return preview_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void store();
    void showPreview();
    void fileInArchive(const QStringList& copies);

    StandardForm& form_;
    QString alias_;
    QString field_;
    QString property_;
    Attachments list_;
    BaseAnhangList* view_;
    QLabel* preview_;
    BaseButton* add_;
    BaseButton* remove_;
};

}  // namespace mivo::ui
