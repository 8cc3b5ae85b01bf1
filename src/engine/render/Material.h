#pragma once
// Material: named float properties shared by every image that uses the material.

#include <map>
#include <memory>
#include <string>

namespace lb {

/// Drawing parameters shared by reference: changing a property changes every image that uses
/// the material. The renderer reads "_GrayscaleAmount" (0 full colour, 1 fully grey).
class Material {
public:
    explicit Material(std::string name = "Material") : m_name(std::move(name)) {}
    const std::string& name() const { return m_name; }
    float GetFloat(const std::string& property) const {
        auto it = m_floats.find(property);
        return it == m_floats.end() ? 0.0f : it->second;
    }
    void SetFloat(const std::string& property, float value) { m_floats[property] = value; }
    bool HasProperty(const std::string& property) const { return m_floats.count(property) != 0; }

private:
    std::string m_name;
    std::map<std::string, float> m_floats;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace lb
