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
    // The free substitute face is wider than the original, whose 11 pixels
    // filled these fixed boxes; at 10 pixels every word-wrapped label still
    // shows its whole text.
    static constexpr int WrappedFontPx = 10;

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
