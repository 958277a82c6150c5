#pragma once

#include <QComboBox>
#include <functional>

namespace quillux::gui {

// An editable drop-down of the DMX window whose items are rebuilt just before each drop-down.
class DmxDropDownBox : public QComboBox {
public:
    explicit DmxDropDownBox(QWidget* parent = nullptr) : QComboBox(parent) {}

    void SetDropDownHandler(std::function<void()> handler) { dropDown_ = std::move(handler); }
    void showPopup() override {
        if (dropDown_) dropDown_();
        QComboBox::showPopup();
    }

private:
    std::function<void()> dropDown_;
};

}  // namespace quillux::gui
