#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace mivo::ui {

class BaseImageExt;

// A page's picture: the first line of a file list field as picture (proportions kept), "Kein
// Bild" without one, a button "..." choosing a picture file that replaces the list and one that
// empties it. The field is read and written through the given functions (the form's buffer), so
// the change is saved or discarded with the form.
class BildFeld : public QWidget {
    Q_OBJECT
public:
    using Lesen = std::function<QString()>;
    using Schreiben = std::function<void(const QString&)>;
    // `loeschenText`: the emptying button's caption; empty for a button with the delete picture.
    BildFeld(Lesen lesen, Schreiben schreiben, const QString& loeschenText, QWidget* parent = nullptr);

    // Shows the picture the field names now.
    void auffrischen();
    void setSchreibbar(bool schreibbar);

    BaseImageExt* bild = nullptr;
    QLabel* keins = nullptr;
    QPushButton* waehlen = nullptr;
    QPushButton* loeschen = nullptr;

private:
    Lesen lesen_;
    Schreiben schreiben_;
};

}  // namespace mivo::ui
