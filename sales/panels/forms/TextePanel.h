#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class QTabWidget;
class QToolButton;

namespace mivo::db {
class DataSession;
}
namespace mivo::ui {
class BaseEdit;
class Binder;
}  // namespace mivo::ui

namespace mivo::sales::panels::forms {

// What a document form offers the text blocks panel: the session in which its document table
// ("auftrag" or "bestell") is open under the table's name, the binder of its controls and
// whether the document may be changed.
class TexteHost {
public:
    virtual ~TexteHost() = default;
    virtual db::DataSession& session() = 0;
    virtual ui::Binder& binder() = 0;
    virtual bool lesend() const = 0;
};

// The page "Texte" of a document form: one edit box per text block over its memo field, and per
// block a pick button (a block of the text master in the document's language) and a clear
// button. Edits stay in the host's buffer; the host's OK saves them.
class TextePanel : public QWidget {
    Q_OBJECT
public:
    explicit TextePanel(TexteHost& host, QWidget* parent = nullptr);

    // Binds every block still shown to its field of the document table (`bestell` or `auftrag`).
    void setCtyp(const QString& ctyp);
    const QString& ctyp() const { return ctyp_; }
    // Inserts one block of the picker type (401, 402, 408, 410 to 415) into its field.
    void neutext(int typcode, int cursor, int laenge);
    void neutext(int typcode);
    void auffrischen();

    struct Block {
        int typcode = 0;
        ui::BaseEdit* edit = nullptr;
        QToolButton* waehlen = nullptr;
        QToolButton* leeren = nullptr;
    };
    const std::vector<Block>& bloecke() const { return bloecke_; }
    QTabWidget* seiten() const { return seiten_; }

private:
    void blockWaehlen(const Block& block);
    void blockLeeren(const Block& block);

    TexteHost& host_;
    QString ctyp_;
    QTabWidget* seiten_ = nullptr;
    std::vector<Block> bloecke_;
};

}  // namespace mivo::sales::panels::forms
