/*
 * Turns a double into plain decimal text; the string form wraps the buffer form, where both zeros
 * become one.
 */
#include "shell/NumberText.h"

#include "platform/DecimalText.h"

char* WriteNumberText(double value, char* first, char* last) {
    if (value == 0) {
        value = 0;  // drops the sign of negative zero
    }
    return WriteFixedDecimal(value, first, last);
}

std::string NumberText(double value) {
    char text[kNumberTextCapacity];
    return std::string(text, WriteNumberText(value, text, text + kNumberTextCapacity));
}
