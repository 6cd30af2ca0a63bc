#include "core/data/JsonTextModule.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Zarvo {
namespace {

using Tree = nlohmann::ordered_json;

// Builds the tree in time linear in the text. The library's own builder looks every member name up in a
// list, which is quadratic in the members of one object: a damaged save of a megabyte would take seconds.
// Same result as the library's: members in text order, a repeated name keeps its first place and its
// last value.
class TreeBuilder final : public nlohmann::json_sax<Tree> {
public:
    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(value); }
    bool number_unsigned(number_unsigned_t value) override { return Put(value); }
    bool number_float(number_float_t value, const string_t&) override { return Put(value); }
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t& value) override { return Put(Tree::binary(std::move(value))); }

    bool start_object(std::size_t) override { return Open(Tree::object()); }
    bool key(string_t& name) override {
        Frame& frame = m_Open.back();
        Tree::object_t& members = frame.node->get_ref<Tree::object_t&>();
        const auto [at, added] = frame.index.try_emplace(name, members.size());
        if (added) members.Container::emplace_back(std::move(name), nullptr);
        m_Slot = &members.Container::operator[](at->second).second;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Tree::array()); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        m_ErrorByte = position;
        return false;
    }

    Tree TakeRoot() { return std::move(m_Root); }
    std::size_t ErrorByte() const { return m_ErrorByte; }

private:
    struct Frame {
        Tree* node;
        std::unordered_map<std::string, std::size_t> index; // member name to position, objects only
    };

    // Where the next value goes: the root, the end of the open array, or the slot of the last name.
    Tree* Place(Tree&& value) {
        Tree* target = &m_Root;
        if (!m_Open.empty()) {
            Tree& parent = *m_Open.back().node;
            if (parent.is_array()) {
                parent.get_ref<Tree::array_t&>().push_back(std::move(value));
                return &parent.get_ref<Tree::array_t&>().back();
            }
            target = m_Slot;
        }
        *target = std::move(value);
        return target;
    }
    bool Put(Tree&& value) {
        Place(std::move(value));
        return true;
    }
    // Nothing is added to a container while one inside it is open, so the node pointers stay valid.
    bool Open(Tree&& container) {
        m_Open.push_back({Place(std::move(container)), {}});
        return true;
    }
    bool Close() {
        m_Open.pop_back();
        return true;
    }

    Tree m_Root;
    std::vector<Frame> m_Open;
    Tree* m_Slot = nullptr;
    std::size_t m_ErrorByte = 0;
};

} // namespace

std::string JsonTextModule::ToJson(JsonConstRef obj) const {
    JsonWriter writer;
    obj.WriteTo(writer);
    return writer.TakeText();
}

JsonReadResult JsonTextModule::FromJsonOverwrite(std::string_view json, JsonRef target) const {
    if (json.empty()) return JsonReadResult::Failure("empty text");
    std::string error;
    const std::optional<nlohmann::ordered_json> tree = ToJObject(json, &error);
    if (!tree) return JsonReadResult::Failure(std::move(error));
    return target.ReadFrom(*tree);
}

std::optional<nlohmann::ordered_json> JsonTextModule::ToJObject(std::string_view json, std::string* error) {
    TreeBuilder builder;
    // The library's message quotes the text around the fault; only the position is passed on.
    if (!Tree::sax_parse(json.begin(), json.end(), &builder)) {
        if (error) *error = "malformed JSON at byte " + std::to_string(builder.ErrorByte());
        return std::nullopt;
    }
    return builder.TakeRoot();
}

} // namespace Zarvo
