// The band types of the user interface, as the pages keep them and the
// response graph draws them. A type outside 1..5 is drawn flat, like
// EQ_TYPE_NONE. (The device has its own filter codes; the pages translate.)
#pragma once

enum EqFilterType : int {
    EQ_TYPE_NONE = 0,
    EQ_TYPE_PEAK = 1,
    EQ_TYPE_LOW_SHELF = 2,
    EQ_TYPE_HIGH_SHELF = 3,
    EQ_TYPE_HIGH_PASS = 4,
    EQ_TYPE_LOW_PASS = 5,
};
