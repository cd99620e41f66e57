# Deployment values: "host" or "host:port"; the programs add "http://".
# Each has an environment override read at run time (see common/deployment.h).
# The defaults point at the bundled demo site on loopback.
set(VELLORO_DEMO_HOST "127.0.0.1:8765" CACHE STRING "Host of the bundled demo site")
set(VELLORO_SITE_HOST "${VELLORO_DEMO_HOST}" CACHE STRING "Video site host")
set(VELLORO_TV_HOST "${VELLORO_DEMO_HOST}" CACHE STRING "Television host")
set(VELLORO_UPDATE_HOST "${VELLORO_DEMO_HOST}" CACHE STRING "Update host (the player's literal)")
set(VELLORO_STATS_HOST "${VELLORO_DEMO_HOST}" CACHE STRING "Statistics host")
set(VELLORO_COMPANY_HOST "${VELLORO_DEMO_HOST}" CACHE STRING "Company host")
set(VELLORO_AD_HOST "${VELLORO_DEMO_HOST}" CACHE STRING "Third advert host")
set(VELLORO_HELP_HOST "${VELLORO_DEMO_HOST}" CACHE STRING "Help host")
