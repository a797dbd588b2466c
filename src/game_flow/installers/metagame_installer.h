#pragma once

namespace korvath {

class Container;

/// Binds the configuration facades, the saved game and every model and service over it, and
/// declares the metagame's signals.
///
/// The scope must also offer an IConfigProviderService that holds the GameConfig. Winning a level
/// needs an ICampaignLevelInfoProvider, the roster an IUnitsDatabase, and the mini games the
/// windows. Without an IRemoteDataService the configuration is used as it was shipped.
void InstallMetagame(Container& container);

} // namespace korvath
