/*
 * Checks percent-encoding of single values and of whole form bodies, where an equals sign or
 * ampersand inside a value has to be encoded so that it isn't taken for the start of another
 * field.
 */
#include "lib/form_encoding.h"

#include <gtest/gtest.h>

namespace {

using morvane::FormEncoding;

TEST(FormEncoding, KeepsOnlyTheUnreservedAndTheNamedBytes) {
    const struct {
        const char* in;
        // Bytes listed here stay as they are: with the colon named it is kept, without it it
        // becomes %3a in lower case.
        const char* alsoPlain;
        const char* out;
    } cases[] = {
        {"123.456:0A1B", ":", "123.456:0A1B"},
        {"123.456:0A1B", "", "123.456%3a0A1B"},
        {"a&b=c d#e", ":", "a%26b%3dc%20d%23e"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormEncoding::encode(c.in, c.alsoPlain), c.out) << c.in;
}

TEST(FormEncoding, ABodyKeepsEachValueOneField) {
    EXPECT_EQ(FormEncoding::body({{"a", "sync"}, {"d", "v1=x&v2=y"}}), "a=sync&d=v1%3dx%26v2%3dy");
    EXPECT_EQ(FormEncoding::body({{"empty", ""}, {"path", "packs/a b"}}), "empty=&path=packs%2fa%20b");
    EXPECT_EQ(FormEncoding::body({}), "");
}

}  // namespace
