// The advertising service of the run.
#include "framework/ads/AdService.h"

namespace BrindleKit {
namespace {
std::shared_ptr<IAdService>& Slot()
{
    static std::shared_ptr<IAdService> s_Service;
    return s_Service;
}
} // namespace

void IAdService::Use(std::shared_ptr<IAdService> i_Service) { Slot() = std::move(i_Service); }
IAdService* IAdService::Current() { return Slot().get(); }

} // namespace BrindleKit
