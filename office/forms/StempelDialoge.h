#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace mivo::db {
class Database;
class DataSession;
class Cursor;
}  // namespace mivo::db

namespace mivo::office::forms {

// "Stempel": edits one stamp. nid > 0 edits that stamp (its owner can be changed, to 0 for
// every user too); nid 0 appends one for `nuser`, whose box is then hidden. "OK" saves.
class StempelEditor : public QDialog {
    Q_OBJECT
public:
    StempelEditor(db::Database& database, qint64 nid, int nuser, QWidget* parent = nullptr);
    ~StempelEditor() override;

    bool gefunden() const { return gefunden_; }  // false: "Stempel nicht gefunden" was shown
    qint64 id() const;

    QLineEdit* bezeichnung() const { return bez_; }
    QLineEdit* dateiname() const { return datei_; }
    QComboBox* benutzer() const { return benutzer_; }
    QLabel* benutzerLabel() const { return benutzerLabel_; }

    void dateiWaehlen();  // the picture file dialog; cancelling keeps the name
    bool speichern();     // "OK"

    // The picture file dialog (start file): the chosen file, empty when cancelled.
    static void setBildwahl(std::function<QString(QWidget*, const QString& start)> wahl);

private:
    std::unique_ptr<db::DataSession> session_;
    db::Cursor* stempel_ = nullptr;
    bool gefunden_ = true;
    QLineEdit* bez_;
    QLineEdit* datei_;
    QComboBox* benutzer_;
    QLabel* benutzerLabel_;
};

// "Stempel": the logged-in user's stamps. Double click edits, "Hinzufügen" appends, "Löschen"
// marks the selected one deleted at once; only "OK" closes and saves the deletions.
class StempelListe : public QDialog {
    Q_OBJECT
public:
    StempelListe(db::Database& database, int nuserlogin, QWidget* parent = nullptr);
    ~StempelListe() override;

    QListWidget* liste() const { return liste_; }
    void neuLesen();
    void bearbeiten(int zeile);
    void hinzufuegen();
    void loeschen();
    bool ok();

    // Opens the editor modally; the program's default runs the dialog.
    static void setEditorOeffner(std::function<void(StempelEditor&)> oeffner);

    void reject() override {}  // no cancel: the close box does nothing

private:
    db::Database& database_;
    int nuser_;
    std::unique_ptr<db::DataSession> session_;
    db::Cursor* stempel_ = nullptr;
    QListWidget* liste_;
};

}  // namespace mivo::office::forms
