#pragma once

#include "stock/StockContext.h"
#include "stock/postings/Buchungslauf.h"
#include "stock/postings/forms/Eingaben.h"

#include <QDialog>

#include <functional>

class QGridLayout;
class QVBoxLayout;

namespace mivo::db {
class Database;
}

namespace mivo::stock::postings::forms {

// The frame of the transfer and the production report: a head of captioned boxes, the numbered
// article lines and "Buchen"/"Abbrechen". It locks no record.
class ArtikelzeilenForm : public QDialog {
    Q_OBJECT
public:
    ArtikelZeilen zeilen;

protected:
    ArtikelzeilenForm(db::Database& db, const QString& name, const QString& titel, QWidget* parent);

    // The next row of the head: its caption and box.
    void kopfzeile(const QString& text, QWidget* box, Qt::Alignment ausrichtung = {});
    // The `count` lines below the head, then the buttons; "Buchen" runs `buchen`. The lookups of
    // head and lines are set up here.
    void zeilenAnlegen(int count, const QString& mengenTitel, std::function<void()> buchen);
    // The lines as the posting routines take them, each article with its quantity.
    template <class Zeile>
    std::vector<Zeile> eingaben() const {
        std::vector<Zeile> z;
        for (std::size_t i = 0; i < zeilen.mengen.size(); ++i)
            z.push_back({artikel(i), wert(*zeilen.mengen[i])});
        return z;
    }
    StockContext kontext();
    // After the run, whatever it refused: what went through is stored by the posting routine,
    // and a form left open would post it again on the next "Buchen". So the refusals are named
    // under `text`, the lists refreshed and the form closed.
    void beenden(const Buchungslauf& r, const QString& text, const QString& titel);

private:
    qint64 artikel(std::size_t zeile) const;

    db::Database& db_;
    QVBoxLayout* layout_ = nullptr;
    QGridLayout* kopf_ = nullptr;
    int kopfZeilen_ = 0;
    std::vector<ui::BaseComboText*> kopfLookups_;
};

}  // namespace mivo::stock::postings::forms
