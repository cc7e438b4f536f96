#pragma once

#include <QString>
#include <QVBoxLayout>
#include <functional>

class QLabel;

namespace mivo::ui {

// The caption "<Seite> nicht verfügbar" of a page without its container, added to `layout`.
QLabel* containerFehlt(const QString& seite, QWidget* page, QLayout* layout);

// A page of a form whose pages are `Page`, with a container of a later subsystem as content,
// built by the builder registered for it; without one the page says "<Seite> nicht
// verfügbar". Activation, leaving and refreshing pass on to the container.
template <class Page>
class ContainerPage : public Page {
public:
    template <class Kontext>
    ContainerPage(Kontext& kontext, const QString& seite, const std::function<Page*(Kontext&, QWidget*)>& bauer,
                  QWidget* parent = nullptr)
        : Page(parent) {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        if (bauer)
            container_ = bauer(kontext, this);
        if (container_) {
            l->addWidget(container_);
            container_->setVisible(true);
        } else {
            fehlt_ = containerFehlt(seite, this, l);
        }
    }
    void aktivieren(bool erstes) override {
        if (container_)
            container_->aktivieren(erstes);
    }
    void verlassen() override {
        if (container_)
            container_->verlassen();
    }
    void auffrischen() override {
        if (container_)
            container_->auffrischen();
    }
    Page* container() const { return container_; }
    QLabel* fehlt() const { return fehlt_; }

private:
    Page* container_ = nullptr;
    QLabel* fehlt_ = nullptr;
};

}  // namespace mivo::ui
