#pragma once

#include <memory>

#include "host/framework.h"
#include "platform/framework.h"

namespace standin {

// A plug-in library, loaded and started for as long as this lives.
class Bundle {
 public:
  // Throws karbel::Exception when the library cannot be loaded or is no bundle.
  Bundle(TextView libraryPath, Framework& framework);
  // Releases all of the framework's services too, since the code of some is about to go.
  ~Bundle();

  // An entry of the manifest, such as "Bundle-Version"; empty when there is none.
  CString ManifestValue(TextView name) const;
  // Null for a key that the library does not know. Must not outlive the bundle.
  std::unique_ptr<qel::framework::IObject> CreateObject(const CString& key) const;

 private:
  Framework& framework_;
  std::unique_ptr<void, int (*)(void*)> library_;
  TextMap<CString> manifest_;
  std::unique_ptr<qel::framework::IObject> activator_;
};

}  // namespace standin
