/*
 * Keeps the context that the framework passes at start.
 */
#include "frame/activator.h"

namespace zentrix {

void CZentrixBundleActivator::start(qel::framework::IBundleContext* context) { context_ = context; }

}  // namespace zentrix
