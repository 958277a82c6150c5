#pragma once

#include <QComboBox>
#include <functional>

namespace quillux::gui {

// The weight list's manufacturer filter box: an editable drop-down whose items are rebuilt
// from the merged manufacturer table just before each drop-down.
class TFormWeightLoadListFilterBox : public QComboBox {
public:
    explicit TFormWeightLoadListFilterBox(QWidget* parent = nullptr) : QComboBox(parent) {}

    void SetDropDownHandler(std::function<void()> handler) { dropDown_ = std::move(handler); }
    void showPopup() override {
        if (dropDown_) dropDown_();
        QComboBox::showPopup();
    }

private:
    std::function<void()> dropDown_;
};

}  // namespace quillux::gui
