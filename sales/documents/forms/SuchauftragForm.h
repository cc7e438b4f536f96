#pragma once

#include "frame/data/NumberRanges.h"
#include "sales/documents/editor/Belegsuche.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QToolButton;
class QUrl;

namespace mivo::db {
class Database;
}

namespace mivo::sales::forms {

// The dialog `suchauftrag` ("Suche Auftrag"): one sales document by its kind and number, with
// its customer's postal data and communication numbers, from which the user dials, writes a
// mail or opens the web site. In choice mode OK hands the document back; in open mode OK opens
// it in the sales document form within the user's rights. Writes no table.
class SuchauftragForm : public QDialog {
    Q_OBJECT
public:
    SuchauftragForm(db::Database& database, bool lnotopenauftrag, QWidget* parent = nullptr);

    // The answer: the chosen document's trimmed number and id; empty and 0 without a choice.
    QString cauftrag;
    qint64 nauftrag = 0;
    bool lopenauftrag() const { return !choice_; }

    // Leaving the number box: the typed number among the documents of the chosen kind; an
    // unknown number is told and leaves no document chosen.
    void nummerVerlassen();
    // Entry `index` (0-based) of the kind list.
    void artGewaehlt(int index);
    // Entry `index` (0-based) of the list of communication kind `art` (1 to 6).
    void kommGewaehlt(int art, int index);
    // "OK": the answer, then in choice mode close, in open mode the rights check and the form.
    void ok();

    QComboBox* art() const { return art_; }
    QLineEdit* nummer() const { return nummer_; }
    QLineEdit* adressfeld(const QString& name) const;
    QComboBox* kommListe(int art) const { return listen_[size_t(art - 1)]; }
    QLineEdit* kommWert(int art) const { return werte_[size_t(art - 1)]; }
    QToolButton* waehlKnopf(int art) const { return waehlen_[size_t(art - 1)]; }
    QToolButton* mailKnopf() const { return mail_; }
    QToolButton* webKnopf() const { return web_; }

    // Where mail and web addresses go; the operating system's default handler unless a test
    // or another host replaces it.
    static std::function<void(const QUrl&)>& urlOeffnen();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void zeigen();
    void waehlen(int art);

    db::Database& db_;
    bool choice_;
    int typ_ = 11;
    std::optional<SuchBeleg> beleg_;
    Kommunikationen komm_;
    QComboBox* art_ = nullptr;
    QLineEdit* nummer_ = nullptr;
    std::array<QLineEdit*, 8> adresse_{};
    std::array<QComboBox*, Kommunikationen::kArten> listen_{};
    std::array<QLineEdit*, Kommunikationen::kArten> werte_{};
    std::array<QToolButton*, Kommunikationen::kArten> waehlen_{};
    QToolButton* mail_ = nullptr;
    QToolButton* web_ = nullptr;
};

// The choice mode as the number ranges ask for a project: modal over the active window; the
// chosen number and id, nullopt when cancelled.
std::optional<frame::ProjektAuswahl> projektWaehlen(db::Database& database);

}  // namespace mivo::sales::forms
