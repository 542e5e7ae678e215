#include "policy_links.h"

#include <gtest/gtest.h>

namespace kestran {
namespace {

TEST(PolicyLinksTest, SuffixesNameCommandsAndWebAddressesLoad) {
    const struct {
        const char* url;
        PolicyLink link;
    } cases[] = {
        {"file:///prog/function.xx1", PolicyLink::OpenProject},
        {"file:///prog/function.xx2", PolicyLink::NewProject},
        {"file:///prog/function.xx3", PolicyLink::Notes},
        {"file:///prog/function.xx4", PolicyLink::Data},
        {"file:///prog/function.xx5", PolicyLink::Results},
        {"file:///prog/function.xx6", PolicyLink::Policy},
        {"file:///prog/function.XX5", PolicyLink::Results},
        {"http://a.xx1", PolicyLink::Navigate},
        {"https://a.xx3", PolicyLink::Navigate},
        {"HTTP://a.XX1", PolicyLink::OpenProject},
        {"HTTP://example.org/page", PolicyLink::Navigate},
        {"file:///prog/function.xx7", PolicyLink::NextRows},
        {"file:///prog/function.Xx8", PolicyLink::PreviousRows},
        {"file:///prog/function.xx9", PolicyLink::Navigate},
        {"file:///prog/policy_project.htm", PolicyLink::Navigate},
        {"", PolicyLink::Navigate},
    };
    for (const auto& c : cases)
        EXPECT_EQ(classify_policy_link(QString::fromLatin1(c.url)), c.link) << c.url;
}

}  // namespace
}  // namespace kestran
