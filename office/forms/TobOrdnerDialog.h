#pragma once

#include <QDialog>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

namespace mivo::db {
class Cursor;
}

namespace mivo::office::forms {

// "Tobit Archiv wählen": the mail server's folders as a tree. Mode 1 ticks the folders linked to
// the address and writes the ticks into the caller's open links (saved by the caller); mode 2
// picks one folder for the caller.
class TobOrdnerDialog : public QDialog {
    Q_OBJECT
public:
    // `ordner`: the server's folder names ("/" separates the levels); `startid` limits the tree
    // to that folder's sub-folders. `links` is needed in mode 1 only.
    TobOrdnerDialog(const QStringList& ordner, qint64 adrid, const QString& startid, int modus, db::Cursor* links,
                    QWidget* parent = nullptr);

    // False when the start folder does not exist ("Startarchiv nicht gefunden"): do not open.
    bool startGefunden() const { return gefunden_; }
    // Mode 2: the chosen id; "" after "Abbrechen"; `vorher` when OK found no selection.
    QString carchiveid(const QString& vorher) const { return abgebrochen_ ? QString() : (gewaehlt_.isNull() ? vorher : gewaehlt_); }

    QTreeWidget* baum() const { return baum_; }
    QTreeWidgetItem* knoten(const QString& id) const;

    void accept() override;
    void reject() override;

private:
    QTreeWidget* baum_;
    qint64 adrid_;
    int modus_;
    db::Cursor* links_;
    bool gefunden_ = true;
    bool abgebrochen_ = false;
    QString gewaehlt_;
};

}  // namespace mivo::office::forms
