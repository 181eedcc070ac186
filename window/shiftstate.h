// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMouseEvent>
#include <cstdint>
#include <initializer_list>

// The modifier keys and mouse buttons held at the time of a mouse event, and
// whether it is the second press of a double click, one bit each; the bit
// numbers are fixed, so that a state reads the same in every test and trace.
enum class ShiftFlag : std::uint8_t {
    Shift = 0,
    Alt = 1,
    Ctrl = 2,
    Left = 3,
    Right = 4,
    Middle = 5,
    Double = 6,
};

class TShiftState {
  public:
    constexpr TShiftState() = default;
    constexpr TShiftState(std::initializer_list<ShiftFlag> flags) {
        for (const ShiftFlag flag : flags) {
            insert(flag);
        }
    }

    constexpr void insert(ShiftFlag flag) { bits_ |= bit(flag); }
    constexpr bool contains(ShiftFlag flag) const { return (bits_ & bit(flag)) != 0; }
    constexpr std::uint8_t bits() const { return bits_; }

    friend constexpr bool operator==(TShiftState, TShiftState) = default;

  private:
    static constexpr std::uint8_t bit(ShiftFlag flag) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(flag));
    }

    std::uint8_t bits_ = 0;
};

// The shift state of a Qt mouse event. buttons() already holds the button of
// a press and no longer holds the button of a release.
inline TShiftState shiftState(const QMouseEvent& event) {
    const Qt::KeyboardModifiers keys = event.modifiers();
    const Qt::MouseButtons buttons = event.buttons();
    TShiftState state;
    const auto insertIf = [&state](bool held, ShiftFlag flag) {
        if (held) {
            state.insert(flag);
        }
    };
    insertIf(keys.testFlag(Qt::ShiftModifier), ShiftFlag::Shift);
    insertIf(keys.testFlag(Qt::AltModifier), ShiftFlag::Alt);
    insertIf(keys.testFlag(Qt::ControlModifier), ShiftFlag::Ctrl);
    insertIf(buttons.testFlag(Qt::LeftButton), ShiftFlag::Left);
    insertIf(buttons.testFlag(Qt::RightButton), ShiftFlag::Right);
    insertIf(buttons.testFlag(Qt::MiddleButton), ShiftFlag::Middle);
    insertIf(event.type() == QEvent::MouseButtonDblClick, ShiftFlag::Double);
    return state;
}
