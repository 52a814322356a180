/*
 * Checks how JSON objects and typed value objects copy into each other. Two small classes declare
 * their members through visitFields, and the tests fill them from JSON, then read them back as
 * JSON to see which keys took part. The tests on plain JSON pin the copy flags, cloning and
 * merging. The later ones pin text conversion, a fill by position and an event whose clone must
 * visit its own members.
 */
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "frame/core/events/GenericEvent.h"
#include "frame/core/utils/ObjectUtil.h"
#include "frame/core/vos/DeviceInfoVO.h"
#include "frame/core/vos/GenericVO.h"

namespace {

using frame::core::utils::FieldVisitor;
using frame::core::utils::ObjectUtil;
using frame::core::utils::Overwrite;
using frame::core::utils::OwnOnly;
using nlohmann::json;

class ProductLikeVO : public frame::core::vos::GenericVO {
public:
    // The fill belongs in this constructor's body: a virtual call made while the base is being
    // built would not reach this visitFields, and the default values below would then be written
    // over whatever had been filled.
    explicit ProductLikeVO(const json& source = nullptr) { fromObject(source); }
    std::string id;
    int amount = 0;
    double price = 0;
    bool active = false;

    // Pairs each JSON key with a member. A key left out here is neither read nor given back, which
    // is why "unknown" is dropped below.
    void visitFields(FieldVisitor& visitor) override {
        visitor.field("id", id);
        visitor.field("amount", amount);
        visitor.field("price", price);
        visitor.field("active", active);
    }
};

class ErrorLikeEvent : public frame::core::events::GenericEvent {
public:
    // applyData has to wait until the base is built, because only then does the virtual call reach
    // this class's visitFields and find error constructed.
    ErrorLikeEvent(std::string type, json data) : GenericEvent(std::move(type), std::move(data)) {
        applyData();
    }
    PLATFORM_EVENT_CLASS(ErrorLikeEvent)
    std::string error;

    void visitFields(FieldVisitor& visitor) override { visitor.field("error", error); }
};

TEST(ObjectUtil, FromObjectHonoursOwnOnlyAndOverwrite) {
    const json source{{"a", 1}, {"b", "new"}, {"c", true}};
    struct Case {
        json target;
        OwnOnly ownOnly;
        Overwrite overwrite;
        json expected;
    };
    // OwnOnly::Yes leaves out "c" because the target has no such key. Overwrite::No still replaces
    // 0, null and "", and keeps only the filled value "old".
    const Case cases[] = {
        {{{"a", 0}, {"b", "old"}}, OwnOnly::Yes, Overwrite::Yes, {{"a", 1}, {"b", "new"}}},
        {{{"a", 0}, {"b", "old"}},
         OwnOnly::No,
         Overwrite::Yes,
         {{"a", 1}, {"b", "new"}, {"c", true}}},
        {{{"a", 0}, {"b", "old"}}, OwnOnly::Yes, Overwrite::No, {{"a", 1}, {"b", "old"}}},
        {{{"a", nullptr}, {"b", ""}}, OwnOnly::Yes, Overwrite::No, {{"a", 1}, {"b", "new"}}},
    };
    for (const Case& c : cases) {
        json target = c.target;
        ObjectUtil::fromObject(target, source, c.ownOnly, c.overwrite);
        EXPECT_EQ(target, c.expected) << "from " << c.target.dump();
    }
    json untouched{{"a", 5}};
    ObjectUtil::fromObject(untouched, json());
    EXPECT_EQ(untouched, json({{"a", 5}})) << "a missing source copies nothing";
}

TEST(ObjectUtil, CloneAndEmptiness) {
    EXPECT_TRUE(ObjectUtil::isEmptyObject(json()));
    EXPECT_TRUE(ObjectUtil::isEmptyObject(json::object()));
    EXPECT_FALSE(ObjectUtil::isEmptyObject(json{{"k", 0}}));
    // An empty object comes back as null, not as another empty object.
    EXPECT_TRUE(ObjectUtil::cloneObject(json::object()).is_null());
    json original{{"list", {1, 2}}, {"map", {{"x", "y"}}}};
    json copy = ObjectUtil::cloneObject(original);
    copy["list"].push_back(3);
    EXPECT_EQ(original["list"].size(), 2u) << "the clone is deep";

    json target{{"a", 1}};
    // The source comes first and the target second; the source wins on a shared key, so "a" goes
    // from 1 to 3.
    ObjectUtil::mergeObjects(json{{"b", 2}, {"a", 3}}, target);
    EXPECT_EQ(target, json({{"a", 3}, {"b", 2}}));
}

TEST(GenericVO, FillsDeclaredFieldsAndConvertsTextValues) {
    ProductLikeVO vo(json{
        {"id", "1005"}, {"amount", "250"}, {"price", 1.99}, {"active", "true"}, {"unknown", 1}});
    EXPECT_EQ(vo.id, "1005");
    EXPECT_EQ(vo.amount, 250) << "a number given as text is read";
    EXPECT_DOUBLE_EQ(vo.price, 1.99);
    EXPECT_TRUE(vo.active) << "\"true\" as text is read";
    EXPECT_EQ(vo.toObject(),
              json({{"id", "1005"}, {"amount", 250}, {"price", 1.99}, {"active", true}}))
        << "only declared fields come back";

    ProductLikeVO wrong(json{{"amount", {1, 2}}, {"price", "cheap"}});
    EXPECT_EQ(wrong.amount, 0) << "a value of the wrong type leaves the field";
    EXPECT_EQ(wrong.price, 0);
}

TEST(DeviceInfoVO, TakesTheExtensionsReport) {
    frame::core::vos::DeviceInfoVO info;
    EXPECT_EQ(info.model, "");
    // The list is read by position: os, manufacturer, model, name.
    info.fillByCM({"Android 13", "Google", "Pixel 6a", "bluejay"});
    EXPECT_EQ(info.toObject(), json({{"os", "Android 13"},
                                     {"manufacturer", "Google"},
                                     {"model", "Pixel 6a"},
                                     {"name", "bluejay"}}));
}

TEST(GenericEvent, CopiesDataOntoDeclaredFieldsAndSurvivesCloning) {
    ErrorLikeEvent event("serviceError", json{{"error", "timeout"}, {"other", 1}});
    EXPECT_EQ(event.error, "timeout");
    EXPECT_FALSE(event.bubbles()) << "generic events do not bubble by default";
    std::unique_ptr<platform::mvc::Event> copy = event.clone();
    auto* typed = dynamic_cast<ErrorLikeEvent*>(copy.get());
    // The cast shows that the clone kept its derived type; the assertion must stop the test here
    // because the next line dereferences the pointer.
    ASSERT_NE(typed, nullptr);
    typed->error = "changed";
    EXPECT_EQ(ObjectUtil::toObject(*typed), json({{"error", "changed"}}))
        << "the clone lists its own fields, not the original's";
    EXPECT_EQ(event.error, "timeout");
}

}  // namespace
