#pragma once

// The rules dialog.

#include "toolkit/Form.h"

namespace toolkit {
class BitBtn;
class Label;
class Panel;
} // namespace toolkit

class Tszabalyok : public toolkit::Form {
    Q_OBJECT

public:
    // The substitute face is wider than the original; at this size the
    // word-wrapped labels still show their whole text in their fixed boxes.
    static constexpr int TextFontPx = 11;

    explicit Tszabalyok(QWidget* parent);

    toolkit::Panel* Panel;
    toolkit::Label* Label1;
    toolkit::Label* Label4;
    toolkit::Label* Label2;
    toolkit::Label* Label3;
    toolkit::Label* Label5;
    toolkit::Label* Label6;
    toolkit::BitBtn* BitBtn1;
};
